/*
 * Sets the image's fill on each update through AudioParameterSetter::Normalized, which keeps it
 * within 0..1.
 */
#include "framework/ui/ImageFillSetter.h"

#include "framework/ui/AudioParameterSetter.h"

namespace ZorvStudio {

void ImageFillSetter::Update() {
    if (image) image->SetFillAmount(AudioParameterSetter::Normalized(variable, min, max));
}

}  // namespace ZorvStudio
