// Runs the inputs that a fuzzing program once found, each file of the folders named on the command
// line in turn, through the same function. A fault ends the program as it would the client.
// With --most-seconds=N first, an input that takes longer than that is a fault too: the function
// waits for what it starts elsewhere, so that its time is the input's whole cost.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  constexpr std::string_view kBound = "--most-seconds=";
  std::chrono::duration<double> mostTime = std::chrono::hours(1);
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]).starts_with(kBound)) {
    mostTime = std::chrono::duration<double>(std::stod(argv[1] + kBound.size()));
    first = 2;
  }
  std::vector<fs::path> inputs;
  for (int i = first; i < argc; ++i) {
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argv[i], missing))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::ranges::sort(inputs);
  for (const fs::path& input : inputs) {
    std::printf("%s\n", input.c_str());
    std::fflush(stdout);
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    // An empty vector may have no data; the function is given a valid pointer all the same.
    static const std::uint8_t kNothing = 0;
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(
        bytes.empty() ? &kNothing : reinterpret_cast<const std::uint8_t*>(bytes.data()),
        bytes.size());
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (taken > mostTime) {
      std::printf("%s took %.1f s, more than %.1f s\n", input.c_str(), taken.count(),
                  mostTime.count());
      return 1;
    }
  }
  std::printf("%zu inputs\n", inputs.size());
  return 0;
}
