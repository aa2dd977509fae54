// The messenger's chat links and the address of its online-status pictures.
// A typed number goes into each of them percent-encoded, so that whatever the
// user types stays one value and can never add parts to the address.
#pragma once

#include "services/text.h"

// The host of the messenger's online-status picture service (a host name,
// optionally with ":port"). Tests point it at a server of their own.
extern const char* StatusServiceHost;

// Every byte but the unreserved ones (letters, digits, - . _ ~) as %XX.
Text PercentEncode(std::string_view text);

// "tencent://Message/?Uin=" and the number: the link a browser box hands on.
Text BrowserChatLink(std::string_view number);
// "tencent://message/?uin=" and the number: the link opened through the system.
Text SystemChatLink(std::string_view number);
// http://StatusServiceHost/pa?p=2:NUMBER:41
Text StatusPictureAddress(std::string_view number);
