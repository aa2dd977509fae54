// The port of the test server on 127.0.0.1 (http_server.py), which a CTest
// fixture starts before the Windows tests and stops after them.
#pragma once

#include <cstdio>
#include <string>

inline int LoopbackServerPort() {
  static const int port = [] {
    int p = 0;
    if (FILE* f = std::fopen(HTTP_PORT_FILE, "r")) {
      if (std::fscanf(f, "%d", &p) != 1) p = 0;
      std::fclose(f);
    }
    return p;
  }();
  return port;
}

// "127.0.0.1:PORT"
inline const std::string& LoopbackServerHost() {
  static const std::string host = "127.0.0.1:" + std::to_string(LoopbackServerPort());
  return host;
}
