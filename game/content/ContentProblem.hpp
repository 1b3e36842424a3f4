#pragma once
// One finding of the content checker: where it is (asset, key path, line when known) and why.
#include <string>

namespace atelier {
enum class ProblemSeverity {
    Error,   // the game would fail or play wrongly with this content
    Warning, // legal, but most likely not what the designer meant
};

struct ContentProblem {
    ProblemSeverity Severity = ProblemSeverity::Error;
    std::string Asset;   // "GameConfig", "PoseConfig"
    std::string KeyPath; // "Levels.3.StepStr"; "(root)" for the whole asset
    int Line = 0;        // 1-based; 0 when unknown
    int Column = 0;
    std::string Explanation;

    bool IsError() const { return Severity == ProblemSeverity::Error; }
    // "error: GameConfig: Levels.3.StepStr (line 12, column 20): entry 2 ..."
    std::string ToString() const;
};
} // namespace atelier
