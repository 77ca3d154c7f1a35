# Writes a C++ source that holds compiled message catalogs (.mo) as byte arrays, so that the
# game carries its languages inside it on every platform, the browser's too.
#   cmake -DOUT=file.cpp -DCATALOGS="a.mo|b.mo" -P embed_catalogs.cmake
string(REPLACE "|" ";" CATALOGS "${CATALOGS}")
set(arrays "")
set(table "")
foreach(mo IN LISTS CATALOGS)
  get_filename_component(lang ${mo} NAME_WE)
  file(READ ${mo} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const std::uint8_t k_${lang}[] = {${bytes}};\n")
  string(APPEND table "        {\"${lang}\", std::span<const std::uint8_t>(k_${lang}, sizeof k_${lang})},\n")
endforeach()
file(WRITE ${OUT}.new "// Made from po/*.po when the game is built; do not edit.
#include \"shell/embedded_catalogs.h\"

#include <map>

namespace shell {
namespace {
${arrays}}  // namespace

std::span<const std::uint8_t> EmbeddedCatalog(const std::string& code) {
    static const std::map<std::string, std::span<const std::uint8_t>> catalogs{
${table}    };
    auto it = catalogs.find(code);
    return it == catalogs.end() ? std::span<const std::uint8_t>() : it->second;
}

}  // namespace shell
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
