/*
 * Answers review requests and launches through callbacks queued on the dispatcher, once each call
 * is in the call record and the journal. A request's number travels in the ReviewInfo of its
 * answer, so a launch made with it is logged under that number. The queued callbacks hold a weak
 * pointer to a flag this object owns, so an answer that falls due after its destruction is
 * dropped.
 */
#include "engine/platform/StoreReview.h"

#include "engine/platform/EventJournal.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {
constexpr const char* kService = "review";
}

StoreReview::StoreReview(MainThreadDispatcher& dispatcher, EventJournal& journal)
    : _dispatcher(dispatcher), _journal(journal) {}

StoreReview::~StoreReview() { *_alive = false; }

void StoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> onAnswer) {
    const int number = ++_requests;
    const int code = _settings.requestError;
    _calls.Add("RequestReviewFlow", {{"request", number}});
    _journal.Append(kService, "review requested", {{"request", number}, {"error", code}});
    ReviewRequestResult result;
    result.error = static_cast<ReviewErrorCode>(code);
    // With error 0, the third request answers with info {3}; another code leaves info empty.
    if (code == 0) result.info = ReviewInfo{number};
    std::weak_ptr<bool> alive = _alive;
    _dispatcher.EnqueueAfterFrames(_settings.answerDelayFrames, [alive, result, answer = std::move(onAnswer)] {
        if (auto a = alive.lock(); a && *a && answer) answer(result);
    });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onFinished) {
    _calls.Add("LaunchReviewFlow", {{"request", info.requestNumber}});
    _journal.Append(kService, "review launched", {{"request", info.requestNumber}});
    std::weak_ptr<bool> alive = _alive;
    _dispatcher.EnqueueAfterFrames(1, [alive, done = std::move(onFinished)] {
        if (auto a = alive.lock(); a && *a && done) done();
    });
}

}  // namespace engine
