#pragma once
// The SDK's sample screen: six rows that try the bridge, the consent status, the advertising id,
// a native alert, a forced update and the terms popup, and a log of what came back. Every click
// is reported as a "click" event first. Nothing in the game opens it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "sdk/sample/Row.h"
#include "sdk/sample/RowLabel.h"

namespace Vestrel {

class VestrelExample : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;

    engine::Ref<Row> bridgeRow;
    engine::Ref<Row> consentRow;
    engine::Ref<Row> advertisingIdRow;
    engine::Ref<Row> alertRow;
    engine::Ref<Row> forceUpdateRow;
    engine::Ref<Row> privacyRow;
    engine::Ref<RowLabel> consentStatusLabel;
    engine::Ref<RowLabel> advertisingIdLabel;
    // Log rows are added under it, one below the other.
    engine::Ref<engine::Transform> logContent;
    float logRowHeight = 44.0f;
    float logFontSize = 30.0f;

    void Start() override;

    void OnClick(Row& row);
    // Adds a log row.
    void Log(const std::string& text);
    const std::vector<std::string>& logLines() const { return _logLines; }

private:
    void SendSampleEvents();

    std::vector<std::string> _logLines;
};

}  // namespace Vestrel
