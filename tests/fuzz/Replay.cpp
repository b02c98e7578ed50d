// Runs the fuzz target once on every file it is given, and on every file of every folder it is
// given, as an ordinary program: the committed corpus and the inputs that once made it fail are
// tested on every build, without libFuzzer. The target aborts on a fault; the input's path,
// printed before each run, says which one it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& Path) {
    if (!std::filesystem::is_directory(Path)) {
        return {Path};
    }
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Path)) {
        if (Entry.is_regular_file()) {
            Files.push_back(Entry.path());
        }
    }
    std::sort(Files.begin(), Files.end());
    return Files;
}

}  // namespace

int main(int argc, char** argv) {
    int Replayed = 0;
    for (int Index = 1; Index < argc; ++Index) {
        if (!std::filesystem::exists(argv[Index])) {
            std::fprintf(stderr, "replay: %s does not exist\n", argv[Index]);
            return 2;
        }
        for (const std::filesystem::path& File : InputsOf(argv[Index])) {
            std::ifstream In(File, std::ios::binary);
            const std::string Bytes{std::istreambuf_iterator<char>(In), {}};
            if (!In.good() && !In.eof()) {
                std::fprintf(stderr, "replay: cannot read %s\n", File.c_str());
                return 2;
            }
            std::fprintf(stderr, "replaying %s\n", File.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()),
                                   Bytes.size());
            ++Replayed;
        }
    }
    if (Replayed == 0) {
        std::fprintf(stderr, "replay: no input given\n");
        return 2;
    }
    std::printf("replayed %d inputs\n", Replayed);
    return 0;
}
