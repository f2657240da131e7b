// CTest runs the test cases as parallel processes. Every check writes its
// temporary file into the working directory, so each process gets a working
// directory of its own; otherwise two checks could read each other's text.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct EigenesArbeitsverzeichnis {
    EigenesArbeitsverzeichnis() {
        std::string muster = (std::filesystem::temp_directory_path() / "fravo_test_XXXXXX").string();
        if (char* dir = ::mkdtemp(muster.data())) {
            pfad = dir;
            std::filesystem::current_path(pfad);
        }
    }
    ~EigenesArbeitsverzeichnis() {
        std::error_code ec;
        if (!pfad.empty()) std::filesystem::remove_all(pfad, ec);
    }
    std::string pfad;
};

const EigenesArbeitsverzeichnis arbeitsverzeichnis;

} // namespace
