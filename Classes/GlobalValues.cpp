#include "Classes/GlobalValues.h"

#include <map>
#include <memory>

#include "engine/runtime/Runtime.h"

int WhichLevel = 2;
int music = 1;
int effects = 1;
int LanguageID = 13;
engine::ValueMap* towerPositions = nullptr;
bool isIphone5 = false;
int I5_Width = 0;
float BtnScaleY = 1.0f;

namespace {

// The table is held for the whole run; a new launch (or a test) replaces it.
std::unique_ptr<engine::ValueMap>& heldTable() {
    static std::unique_ptr<engine::ValueMap> table;
    return table;
}

// Answers handed out by QirMultiLanguageString, kept so their text outlives the call.
std::map<std::string, std::string>& answeredTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

constexpr int kEnglishEntry = 13;

}  // namespace

float posXFactor() {
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt) return 1;
    engine::Size win = rt->director.getWinSize();
    return win.width / (win.height > win.width ? engine::kDesignHeight : engine::kDesignWidth);
}

float posYFactor() {
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt) return 1;
    engine::Size win = rt->director.getWinSize();
    return win.height / (win.width > win.height ? engine::kDesignHeight : engine::kDesignWidth);
}

void holdTranslationTable(engine::ValueMap table) {
    heldTable() = std::make_unique<engine::ValueMap>(std::move(table));
    towerPositions = heldTable().get();
}

void resetGlobalValues() {
    WhichLevel = 2;
    isShare = false;
    isSharePending = false;
    music = 1;
    effects = 1;
    LanguageID = 13;
    ScalePixels = 100;
    isIphone5 = false;
    I5_Width = 0;
    BtnScaleY = 1.0f;
    towerPositions = nullptr;
    heldTable().reset();
    answeredTexts().clear();
}

const char* QirMultiLanguageString(std::string key) {
    engine::Runtime* rt = engine::Runtime::current();
    if (rt && rt->settings.getBoolForKey("IsLocalAppLanguage", false)) LanguageID = kEnglishEntry;

    // Whatever LanguageID says, the game speaks English: entry 13 of the array.
    std::string text;
    if (towerPositions) {
        auto found = towerPositions->find(key);
        if (found != towerPositions->end()) {
            const engine::ValueVector& translations = found->second.asValueVector();
            if (translations.size() > static_cast<size_t>(kEnglishEntry)) text = translations[kEnglishEntry].asString();
        }
    }
    // The table never changes during a run, so the first answer for a key stays the answer.
    auto kept = answeredTexts().emplace(std::move(key), std::move(text)).first;
    return kept->second.c_str();
}
