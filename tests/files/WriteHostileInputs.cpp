// Writes the generated hostile inputs into a folder, to keep a build's outputs for them.
//
// Usage: write_hostile_inputs FOLDER
#include "HostileInputs.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_hostile_inputs FOLDER\n");
        return 2;
    }
    for (const THostileInput& input : HostileInputs()) {
        std::ofstream file(std::string(argv[1]) + "/" + input.Name, std::ios::binary);
        file << input.Bytes;
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", input.Name.c_str());
            return 1;
        }
    }
    return 0;
}
