// The windows of the name games and the messenger tools.
#pragma once

#include "platform/ui.h"

const Form& RelationshipTestWindow();
const Form& CharacterScoreWindow();
const Form& QqChatWindow();
const Form& QqOnlineChatWindow();
