#pragma once
// Names of musicians for long player bases, in Latin letters and in scripts whose rows a popup must shape
// to measure, for the benchmarks and the tests of the people window.
#include <string>
#include <vector>

namespace kvbench {

// "latin" ("Player 0", "Player 1", ...), "accents" (Latin letters with combining accents), "hebrew",
// "arabic" and "japanese": a given name, a family name and the musician's number in the script's digits.
const std::vector<std::string>& nameScripts();

// `count` names in the script named, each different from the others.
std::vector<std::string> musicianNames(const std::string& script, int count);

}  // namespace kvbench
