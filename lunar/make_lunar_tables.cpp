// Writes the lunar calendar's tables as C++ source: make_lunar_tables FILE.
// The file is rewritten only when its bytes would change.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "lunar/lunar_table_maker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_lunar_tables FILE\n");
    return 2;
  }
  const std::string source = lunar_tables::TablesSource(lunar_tables::MakeTables());
  std::ifstream existing(argv[1], std::ios::binary);
  const std::string old{std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>()};
  if (existing && old == source) {
    std::printf("%s is up to date\n", argv[1]);
    return 0;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << source;
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_lunar_tables: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("wrote %s\n", argv[1]);
  return 0;
}
