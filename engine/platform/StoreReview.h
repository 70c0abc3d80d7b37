#pragma once
// Stand-in for the store's in-app review API: request the review flow (answered a few frames
// later with an error code, or with a review-info object), then launch the flow with that object
// (the store decides whether a dialog shows; the answer comes a frame later). Nothing is shown.
// Requests and launches go into the device journal; every call is recorded. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/CallRecord.h"

namespace engine {

class EventJournal;
class MainThreadDispatcher;

enum class ReviewErrorCode { NoError = 0, ApiNotAvailable = -1, PlayStoreNotFound = -2, InternalError = -100 };

struct ReviewInfo {
    int requestNumber = 0;
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;  // set when there is no error
};

struct StoreReviewSettings {
    int requestError = 0;  // the error code the request answers with; 0 for none
    int answerDelayFrames = 1;
};

class StoreReview {
public:
    StoreReview(MainThreadDispatcher& dispatcher, EventJournal& journal);
    ~StoreReview();

    StoreReviewSettings& settings() { return _settings; }
    const CallRecord& calls() const { return _calls; }

    void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> onAnswer);
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onFinished = {});

private:
    MainThreadDispatcher& _dispatcher;
    EventJournal& _journal;
    StoreReviewSettings _settings;
    CallRecord _calls;
    int _requests = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
