#pragma once
// The system copy buffer, kept in memory: the game copies ids for testers to paste.
#include <string>
#include <utility>

namespace engine {

class Clipboard {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace engine
