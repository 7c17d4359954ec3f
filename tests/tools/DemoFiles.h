/*
 * Builds the paths of the demo's data files from the source folder given at compile time and reads
 * a file whole, byte for byte, so that tests can compare answers with it.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The demo service's files, as scripts/run serves them.
namespace demo_files {

inline std::string Path(const std::string& name) {
    return std::string(CASINO_SOURCE_DIR) + "/tools/demo/" + name;
}
inline const std::string kConfig = Path("vidavor_android_dt3.xml");
inline const std::string kTerms = Path("dksd_vidavor_Vemo_dt.txt");
inline const std::string kScenario = Path("scenario.json");

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace demo_files
