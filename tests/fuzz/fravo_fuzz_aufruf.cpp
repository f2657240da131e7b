// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the command line of fravo-batch: one input is a list of
// arguments, taken through the program's own main (option parsing, the checks of
// the option values, every mode) on small data sets.
//
// An argument is a word of the program's vocabulary (options, drawing codes,
// numbers, formats, sizes, the fixture files) or free text from the input. The
// program may only write where --datei points; whatever follows a "--datei" is
// therefore replaced by a picture name in a scratch folder of its own, so no run
// writes anywhere else. Run it with -close_fd_mask=3: the protocols and
// messages of the runs are not the fuzzer's output (sanitizer reports still are).
//
// A finding is what leaves the program otherwise than by its exit status: a
// crash, an uncaught exception, a sanitizer report, a leak or a timeout.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "graphics/Darstellungen.h"

// The program itself, its main renamed: the fuzzer calls it as the shell would.
#define main fravo_batch_main
#include "cli/batch_main.cpp"
#undef main

namespace {

namespace fs = std::filesystem;

struct Arbeitsordner {
    fs::path ordner;
    std::vector<std::string> dateien; // data sets, answer files, folders, missing names
    std::vector<std::string> bilder;  // the only names --datei gets

    Arbeitsordner() {
        std::error_code ec;
        fs::path basis = fs::temp_directory_path(ec);
        if (ec) basis = "/tmp";
        std::string muster = (basis / "fravo-fuzz-aufruf-XXXXXX").string();
        if (!::mkdtemp(muster.data())) __builtin_trap();
        ordner = muster;
        const fs::path quelle = fs::path(FRAVO_QUELLE);
        // a beam, a frame with action combinations, the exercises and an answer file
        for (const char* name :
             {"Beispiel1.txt", "Beispiel9.txt", "Beispiel15.txt", "Beispiel16.txt", "Beispiel0.txt"}) {
            fs::copy_file(quelle / "runtime/inputs" / name, ordner / name,
                          fs::copy_options::overwrite_existing, ec);
            dateien.push_back((ordner / name).string());
        }
        fs::copy_file(quelle / "tests/daten/uebung/erika.txt", ordner / "antworten.txt",
                      fs::copy_options::overwrite_existing, ec);
        dateien.push_back((ordner / "antworten.txt").string());
        dateien.push_back((ordner / "fehlt.txt").string());
        dateien.push_back(ordner.string());
        dateien.push_back((quelle / "runtime/inputs").string());
        for (const char* name : {"bild.json", "BILD.JSON", "bild.png", "bild.svg", "bild.pdf", "bild.jpg",
                                 "bild", "bild.", ".json", "bild.txt"})
            bilder.push_back((ordner / name).string());
        bilder.push_back((ordner / "Beispiel1.txt").string()); // the data set itself
        bilder.push_back((ordner / "fehlt" / "bild.json").string());
    }
    ~Arbeitsordner() {
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
};

const Arbeitsordner& arbeitsordner() {
    static const Arbeitsordner a;
    return a;
}

std::string wort(FuzzedDataProvider& q, const Arbeitsordner& a) {
    static const char* const optionen[] = {"--nur-pruefen",
                                           "--knicklasten",
                                           "--verifikation",
                                           "--pfad",
                                           "--uebung",
                                           "--bild",
                                           "--last",
                                           "--stab",
                                           "--kg",
                                           "--vg",
                                           "--skala",
                                           "--format",
                                           "--groesse",
                                           "--datei",
                                           "--help",
                                           "-h",
                                           "--hilfe",
                                           "--version",
                                           "-",
                                           "",
                                           "--",
                                           "--bild=SYO"};
    static const char* const werte[] = {
        "0",          "1",         "2",     "3",   "4",    "5",       "6",       "7",
        "9",          "12",        "-1",    "60",  "61",   "99",      "100",     "2147483647",
        "2147483648", "1e3",       " 1",    "1 ",  "0x10", "1/3",     "1/2",     "2/3",
        "1/1",        "3/2",       "2/1",   "3/1", "1/0",  "800x480", "200x120", "3840x2160",
        "199x120",    "1920×1080", "10X10", "x",   "x480", "800x",    "-800x480"};
    switch (q.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return q.PickValueInArray(optionen);
    case 1:
        return q.PickValueInArray(werte);
    case 2: {
        const auto codes = fravo::darstellungen();
        const std::string c = codes[q.ConsumeIntegralInRange<std::size_t>(0, codes.size() - 1)].code;
        return q.ConsumeBool() ? c : (q.ConsumeBool() ? "NEW" : "syo");
    }
    case 3:
        return a.dateien[q.ConsumeIntegralInRange<std::size_t>(0, a.dateien.size() - 1)];
    default:
        return q.ConsumeRandomLengthString(24);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const Arbeitsordner& a = arbeitsordner();
    FuzzedDataProvider q(daten, groesse);
    std::vector<std::string> args{"fravo-batch"};
    const int n = q.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < n; ++i)
        args.push_back(wort(q, a));
    // nothing is written outside the scratch folder
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--datei")
            args[i + 1] = a.bilder[static_cast<unsigned char>(args[i + 1].empty() ? 0 : args[i + 1][0]) %
                                   a.bilder.size()];
    std::vector<char*> argv;
    for (std::string& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const int status = fravo_batch_main(static_cast<int>(args.size()), argv.data());
    if (status < 0 || status > 2) __builtin_trap();
    return 0;
}
