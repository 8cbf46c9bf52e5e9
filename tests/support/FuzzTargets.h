#pragma once
// What each fuzz target does with one input, shared by the libFuzzer
// programs (tests/fuzz) and the unit test that replays every input a fuzzer
// once crashed on (tests/fixtures/fuzz/<target>/). A target answers nothing:
// it must simply neither crash nor trip a sanitizer, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzztargets {

void plist(const uint8_t* data, size_t size);      // property-list reader
void skeleton(const uint8_t* data, size_t size);   // skeleton JSON and atlas text, posed and animated
void particles(const uint8_t* data, size_t size);  // particle definition, then simulated
void settings(const uint8_t* data, size_t size);   // the stored-settings file: read, written, read back
void pictures(const uint8_t* data, size_t size);   // a picture file through the game's decoder and size check
void catalogue(const uint8_t* data, size_t size);  // a picture-catalogue file
void script(const uint8_t* data, size_t size);     // the runner's script parser

struct Target {
    const char* name;  // also the fixture folder's name
    void (*run)(const uint8_t*, size_t);
};
const std::vector<Target>& all();

}  // namespace fuzztargets
