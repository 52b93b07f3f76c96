// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/ffmpeg_video_player.h"

#include <cstring>
#include <string>
#include <vector>

#include "backends/desktop/media/ffmpeg_handles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace desktop {
namespace {

class FfmpegVideoPlayer final : public engine::VideoPlayer {
 public:
  FfmpegVideoPlayer() : frame_(std::make_shared<engine::Texture>()) {}

  engine::Result<void> open(const std::filesystem::path& file) override {
    close();
    AVFormatContext* raw = nullptr;
    if (int e = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); e < 0)
      return engine::fail("cannot open video " + file.string() + ": " + av_message(e));
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    if (int e = avformat_find_stream_info(format.get(), nullptr); e < 0)
      return engine::fail("cannot read video " + file.string() + ": " + av_message(e));
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return engine::fail("no playable video stream in " + file.string());

    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder) return engine::fail("out of memory opening " + file.string());
    const AVStream* s = format->streams[stream];
    if (int e = avcodec_parameters_to_context(decoder.get(), s->codecpar); e < 0)
      return engine::fail("bad video parameters in " + file.string() + ": " + av_message(e));
    decoder->thread_count = 1;  // everything runs on the main thread
    if (int e = avcodec_open2(decoder.get(), codec, nullptr); e < 0)
      return engine::fail("cannot decode " + file.string() + ": " + av_message(e));
    if (decoder->width <= 0 || decoder->height <= 0)
      return engine::fail("video without a picture size: " + file.string());

    format_ = std::move(format);
    decoder_ = std::move(decoder);
    stream_ = stream;
    time_base_ = av_q2d(s->time_base);
    start_pts_ = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    const AVRational rate = av_guess_frame_rate(format_.get(), format_->streams[stream], nullptr);
    frame_interval_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
    packet_.reset(av_packet_alloc());
    decoded_.reset(av_frame_alloc());
    frame_->reinitialize(decoder_->width, decoder_->height, engine::PixelFormat::RGBA32);
    // swscale's vector code writes whole blocks, past the end of a row and of the picture:
    // give it aligned rows and a padded tail.
    rgba_stride_ = (frame_->stride() + kScalerAlign - 1) / kScalerAlign * kScalerAlign;
    rgba_.assign(
        static_cast<size_t>(rgba_stride_) * static_cast<size_t>(frame_->height()) + kScalerAlign,
        0);
    if (!packet_ || !decoded_) {
      close();
      return engine::fail("out of memory opening " + file.string());
    }
    if (!rewind()) {
      close();
      return engine::fail("video without frames: " + file.string());
    }
    return {};
  }

  bool is_open() const override { return decoder_ != nullptr; }

  void play() override {
    if (!is_open()) return;
    if (playing_ || clock_ > 0) rewind();
    playing_ = true;
  }

  void stop() override {
    if (!is_open()) return;
    playing_ = false;
    rewind();
  }

  bool is_playing() const override { return playing_; }
  void set_looping(bool looping) override { looping_ = looping; }

  bool advance(double dt) override {
    if (!playing_ || dt <= 0) return false;
    clock_ += dt;
    bool changed = false;
    while (has_next_ && next_time_ <= clock_) {
      show_decoded();
      changed = true;
      has_next_ = decode_next();
      if (!has_next_) {
        const double length = shown_time_ + frame_interval_;
        if (!looping_) {
          playing_ = false;
          break;
        }
        // Keep the time left over so a loop does not drift; a clock short of the end (below
        // zero after the restart) keeps the last frame on screen for the rest of its time.
        const double carry = clock_ - length;
        if (!restart_stream()) {
          playing_ = false;
          break;
        }
        clock_ = carry;
      }
    }
    return changed;
  }

  const std::shared_ptr<engine::Texture>& frame() const override { return frame_; }

 private:
  void close() {
    scaler_.reset();
    decoded_.reset();
    packet_.reset();
    decoder_.reset();
    format_.reset();
    stream_ = -1;
    playing_ = false;
    has_next_ = false;
    clock_ = 0;
    frame_->reinitialize(0, 0, engine::PixelFormat::RGBA32);
  }

  // Back to the first frame, which is shown at once.
  bool rewind() {
    clock_ = 0;
    if (!restart_stream()) return false;
    show_decoded();
    has_next_ = decode_next();
    return true;
  }

  // Seeks to the start and decodes the first frame into decoded_.
  bool restart_stream() {
    if (av_seek_frame(format_.get(), stream_, start_pts_, AVSEEK_FLAG_BACKWARD) < 0)
      avformat_seek_file(format_.get(), -1, INT64_MIN, 0, INT64_MAX, 0);
    avcodec_flush_buffers(decoder_.get());
    input_done_ = false;
    has_next_ = decode_next();
    return has_next_;
  }

  // Decodes the next picture into decoded_ and sets next_time_; false at the end or on error.
  bool decode_next() {
    for (;;) {
      const int got = avcodec_receive_frame(decoder_.get(), decoded_.get());
      if (got == 0) {
        const int64_t pts = decoded_->best_effort_timestamp;
        next_time_ = pts == AV_NOPTS_VALUE ? shown_time_ + frame_interval_
                                           : static_cast<double>(pts - start_pts_) * time_base_;
        return true;
      }
      if (got != AVERROR(EAGAIN)) return false;  // end of stream or a broken stream
      if (input_done_) return false;
      const int read = av_read_frame(format_.get(), packet_.get());
      if (read < 0) {
        input_done_ = true;
        avcodec_send_packet(decoder_.get(), nullptr);  // drain what the decoder holds
        continue;
      }
      if (packet_->stream_index == stream_) avcodec_send_packet(decoder_.get(), packet_.get());
      av_packet_unref(packet_.get());
    }
  }

  // Converts decoded_ to RGBA into the texture, flipping rows: textures keep the bottom row
  // first, videos the top row.
  void show_decoded() {
    const int w = frame_->width(), h = frame_->height();
    scaler_.reset(sws_getCachedContext(scaler_.release(), decoded_->width, decoded_->height,
                                       static_cast<AVPixelFormat>(decoded_->format), w, h,
                                       AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!scaler_) return;
    uint8_t* dst[4] = {rgba_.data(), nullptr, nullptr, nullptr};
    int dst_stride[4] = {rgba_stride_, 0, 0, 0};
    sws_scale(scaler_.get(), decoded_->data, decoded_->linesize, 0, decoded_->height, dst,
              dst_stride);
    const size_t row_bytes = static_cast<size_t>(frame_->stride());
    for (int y = 0; y < h; ++y)
      std::memcpy(frame_->row(h - 1 - y),
                  rgba_.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba_stride_),
                  row_bytes);
    frame_->apply();
    shown_time_ = next_time_;
  }

  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> decoder_;
  std::unique_ptr<AVPacket, PacketFreer> packet_;
  std::unique_ptr<AVFrame, FrameFreer> decoded_;
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  std::shared_ptr<engine::Texture> frame_;
  static constexpr int kScalerAlign = 64;
  std::vector<uint8_t> rgba_;
  int rgba_stride_ = 0;
  int stream_ = -1;
  double time_base_ = 0;
  int64_t start_pts_ = 0;
  double frame_interval_ = 1.0 / 25;
  double clock_ = 0;       // seconds since the first frame
  double next_time_ = 0;   // time of the picture in decoded_
  double shown_time_ = 0;  // time of the picture in the texture
  bool has_next_ = false;
  bool input_done_ = false;
  bool playing_ = false;
  bool looping_ = true;
};

}  // namespace

std::unique_ptr<engine::VideoPlayer> make_ffmpeg_video_player() {
  // Failures come back as errors with the file's name; the library's own chatter is noise.
  av_log_set_level(AV_LOG_FATAL);
  return std::make_unique<FfmpegVideoPlayer>();
}

}  // namespace desktop
