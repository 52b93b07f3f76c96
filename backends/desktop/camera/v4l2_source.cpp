// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/camera/v4l2_source.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

namespace desktop {
namespace {

// The size is only a request; open() reads back the size that the driver settled on.
constexpr int kWidth = 640, kHeight = 480;
// The driver may grant a different number, so open() maps request.count buffers and not kBuffers.
constexpr unsigned kBuffers = 4;

// An ioctl through libv4l2, again when a signal interrupted it.
int xioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = v4l2_ioctl(fd, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

// Reads errno, so call it straight after the failing call, before anything else can change it.
engine::Error failure(const std::filesystem::path& node, const std::string& what) {
  return engine::fail(node.string() + ": " + what + ": " + std::strerror(errno));
}

}  // namespace

engine::Result<std::unique_ptr<FrameSource>> V4l2Source::open(const std::filesystem::path& node,
                                                              float fps) {
  // Each early return below destroys s, and its destructor unmaps the buffers recorded so far and
  // closes the descriptor, so the error paths need no cleanup of their own.
  std::unique_ptr<V4l2Source> s(new V4l2Source());
  s->node_ = node;
  // With O_NONBLOCK, taking a frame when none is ready fails with EAGAIN and does not block; the
  // waiting is left to poll() in next_frame().
  s->fd_ = v4l2_open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (s->fd_ < 0) return failure(node, "cannot open");

  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = kWidth;
  format.fmt.pix.height = kHeight;
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  // The call writes the format actually chosen back into the struct, so everything below reads the
  // struct and not the constants.
  if (xioctl(s->fd_, VIDIOC_S_FMT, &format) < 0) return failure(node, "cannot set the format");
  if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24)
    return engine::fail(node.string() + ": the camera's pictures cannot be converted to RGB");
  s->width_ = static_cast<int>(format.fmt.pix.width);
  s->height_ = static_cast<int>(format.fmt.pix.height);
  s->stride_ = static_cast<int>(format.fmt.pix.bytesperline);
  // Rows may be padded, so the stride can exceed width * 3. A smaller reported value is raised to
  // the packed length, 1920 bytes for a width of 640, because next_frame() copies that much from
  // every row.
  if (s->stride_ < s->width_ * 3) s->stride_ = s->width_ * 3;
  if (s->width_ <= 0 || s->height_ <= 0)
    return engine::fail(node.string() + ": the camera reports no picture size");

  // The frame rate is a wish: many devices have fixed rates, and refusing it is no error.
  if (fps > 0) {
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parm.parm.capture.timeperframe.numerator = 1000;
    // V4L2 takes the time per frame as a fraction of a second. Scaling both parts by 1000 keeps
    // fractional rates: 29.97 becomes 1000/29970.
    parm.parm.capture.timeperframe.denominator = static_cast<unsigned>(std::lround(fps * 1000));
    (void)xioctl(s->fd_, VIDIOC_S_PARM, &parm);  // a device that refuses runs at its own rate
  }

  v4l2_requestbuffers request{};
  request.count = kBuffers;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (xioctl(s->fd_, VIDIOC_REQBUFS, &request) < 0 || request.count == 0)
    return failure(node, "cannot get capture buffers");
  // Buffers are mapped in index order, so buffers_[i] is the driver's buffer i, which next_frame()
  // relies on. All are queued before streaming starts, so the driver has somewhere to put the
  // first frames.
  for (unsigned i = 0; i < request.count; ++i) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (xioctl(s->fd_, VIDIOC_QUERYBUF, &buffer) < 0) return failure(node, "cannot map buffers");
    void* start = v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, s->fd_,
                            buffer.m.offset);
    if (start == MAP_FAILED) return failure(node, "cannot map buffers");
    // Recorded before it is queued, so that the destructor unmaps it even when queuing fails.
    s->buffers_.push_back({start, buffer.length});
    if (xioctl(s->fd_, VIDIOC_QBUF, &buffer) < 0) return failure(node, "cannot queue buffers");
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (xioctl(s->fd_, VIDIOC_STREAMON, &type) < 0) return failure(node, "cannot start streaming");
  s->streaming_ = true;
  return std::unique_ptr<FrameSource>(std::move(s));
}

// Also runs for a half-opened source: streaming_ is set only after a successful start, and fd_
// stays negative when the open failed. The descriptor is closed last because stopping the stream
// needs it.
V4l2Source::~V4l2Source() {
  if (streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    (void)xioctl(fd_, VIDIOC_STREAMOFF, &type);  // closing the device stops it anyway
  }
  for (const Mapping& m : buffers_) v4l2_munmap(m.start, m.length);
  if (fd_ >= 0) v4l2_close(fd_);
}

// A null texture means no frame this time (timeout, interrupted wait, nothing to take, damaged
// frame) and the caller may simply try again; an error means the device failed.
engine::Result<std::shared_ptr<engine::Texture>> V4l2Source::next_frame(
    std::chrono::milliseconds timeout) {
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready < 0) {
    if (errno == EINTR) return std::shared_ptr<engine::Texture>();
    return failure(node_, "cannot wait for a frame");
  }
  if (ready == 0) return std::shared_ptr<engine::Texture>();
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return failure(node_, "the camera went away");

  v4l2_buffer buffer{};
  buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buffer.memory = V4L2_MEMORY_MMAP;
  // From here until VIDIOC_QBUF below the buffer is out of the driver's queue, so its bytes can be
  // copied without being overwritten.
  if (xioctl(fd_, VIDIOC_DQBUF, &buffer) < 0) {
    if (errno == EAGAIN) return std::shared_ptr<engine::Texture>();
    return failure(node_, "cannot take a frame");
  }
  std::shared_ptr<engine::Texture> frame;
  // A full picture at 640 x 480 with packed rows is 1920 * 480 = 921600 bytes; a shorter one is
  // not copied.
  const size_t needed = static_cast<size_t>(stride_) * static_cast<size_t>(height_);
  if (buffer.index < buffers_.size() && buffer.bytesused >= needed &&
      !(buffer.flags & V4L2_BUF_FLAG_ERROR)) {
    // The device sends the top row first; textures keep the bottom row first.
    frame = std::make_shared<engine::Texture>(width_, height_, engine::PixelFormat::RGB24);
    const auto* bytes = static_cast<const uint8_t*>(buffers_[buffer.index].start);
    const size_t row = static_cast<size_t>(width_) * 3;
    // With a height of 480, source row 0 lands in texture row 479. Only the pixel bytes are
    // copied, so padding at the end of a source row is dropped.
    for (int y = 0; y < height_; ++y)
      std::memcpy(frame->row(height_ - 1 - y), bytes + static_cast<size_t>(y) * stride_, row);
  }
  // Skipped frames come through here too: a buffer not given back would be lost to the driver, and
  // after a few of them no frames could arrive.
  if (xioctl(fd_, VIDIOC_QBUF, &buffer) < 0) return failure(node_, "cannot give a buffer back");
  return frame;  // a damaged frame is skipped
}

}  // namespace desktop
