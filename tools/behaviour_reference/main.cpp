// behaviour_reference [--write FILE | --check FILE]: prints the behaviour reference page, writes
// it to FILE, or checks that FILE is what it would write (exit 1 when it is not).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/registry.h"
#include "reference_page.h"

namespace {

int Check(const std::string& page, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string current{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This comparison alone decides the result; the walk below just finds a line to report. A file
    // that cannot be opened reads as empty, so it counts as out of date.
    if (current == page) return 0;
    std::istringstream want(page), have(current);
    std::string a, b;
    int line = 1;
    while (true) {
        const bool moreWant = static_cast<bool>(std::getline(want, a));
        const bool moreHave = static_cast<bool>(std::getline(have, b));
        // Reached when the texts differ in nothing but a last line break, which getline does not
        // show; the advice and status 1 still follow.
        if (!moreWant && !moreHave) break;
        if (!moreWant || !moreHave || a != b) {
            std::cerr << path << ":" << line << ": out of date; expected \"" << (moreWant ? a : "(end)")
                      << "\", found \"" << (moreHave ? b : "(end)") << "\"\n";
            break;
        }
        ++line;
    }
    std::cerr << "run: behaviour_reference --write " << path << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string page = ReferencePage(engine::BehaviourRegistry::Instance(), CAKE_SOURCE_DIR);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 1) {
        std::cout << page;
        return 0;
    }
    if (argc == 3 && mode == "--check") return Check(page, argv[2]);
    if (argc == 3 && mode == "--write") {
        // Binary mode on both writing and checking keeps line breaks untouched, so the byte
        // comparison holds.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << page;
        return out.good() ? 0 : 1;
    }
    std::fputs("usage: behaviour_reference [--write FILE | --check FILE]\n", stderr);
    return 2;
}
