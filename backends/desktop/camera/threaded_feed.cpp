// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/camera/threaded_feed.h"

#include <cstdio>

namespace desktop {

void ThreadedFeed::play() {
  if (playing_) return;
  auto opened = open_ ? open_(device_name(), requested_fps())
                      : engine::Result<std::unique_ptr<FrameSource>>(engine::fail("no camera"));
  if (!opened) {
    std::fprintf(stderr, "tessera: camera: %s\n", opened.error().message.c_str());
    return;
  }
  source_ = std::move(opened.value());
  stopping_ = false;
  died_ = false;
  (void)latest_.take();  // nothing from an earlier run of the device
  reader_ = std::thread([this, source = source_.get()] { read_frames(*source); });
  playing_ = true;
}

void ThreadedFeed::stop() {
  if (!playing_) return;
  stopping_ = true;
  if (reader_.joinable()) reader_.join();
  source_.reset();       // closes the device
  (void)latest_.take();  // a stopped feed shows no more frames
  playing_ = false;
}

void ThreadedFeed::advance(double) {
  // A frame that came in before the device went away is still shown.
  present(latest_.take());
  if (died_) stop();
}

void ThreadedFeed::read_frames(FrameSource& source) {
  while (!stopping_) {
    auto frame = source.next_frame(kPollInterval);
    if (!frame) {
      std::fprintf(stderr, "tessera: camera stopped delivering: %s\n",
                   frame.error().message.c_str());
      died_ = true;
      return;
    }
    if (frame.value()) latest_.put(std::move(frame.value()));
  }
}

}  // namespace desktop
