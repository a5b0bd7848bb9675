#pragma once

#include "core/Singleton.h"

namespace bf {

/// Runs the app store's own rating sheet. When the store refuses, the flow ends without a word.
class AndroidReview : public MySingleton<AndroidReview> {
public:
    void ShowReview();

private:
    static Routine RunReviewFlow();
};

}  // namespace bf
