// The fuzz target's checks over the files given (or the files of the
// folders given), for a build without libFuzzer: the seed corpus and any
// input a fuzzing run found, replayed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podaci, size_t n);

int main(int argc, char **argv)
{
    int ulaza = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> datoteke;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto &d : std::filesystem::directory_iterator(argv[i]))
                datoteke.push_back(d.path());
        } else {
            datoteke.push_back(argv[i]);
        }
        for (const auto &d : datoteke) {
            std::ifstream f(d, std::ios::binary);
            const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            if (!f.good() && !f.eof()) {
                std::fprintf(stderr, "cannot read %s\n", d.string().c_str());
                return 1;
            }
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(b.data()), b.size());
            ++ulaza;
        }
    }
    std::printf("%d inputs\n", ulaza);
    return ulaza > 0 ? 0 : 1;
}
