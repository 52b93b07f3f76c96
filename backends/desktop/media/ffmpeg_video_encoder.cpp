// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/ffmpeg_video_encoder.h"

#include <cstring>
#include <string>
#include <vector>

#include "backends/desktop/media/ffmpeg_handles.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace desktop {
namespace {

// Turns a series of equally sized textures into a video file. The codec and container are settled
// at construction; open builds the muxer, encoder, scaler and buffers, add_frame flips and
// converts one picture and passes it to send, and finish drains the encoder and completes the
// file. The calls must come in that order, and a set encoder_ is what marks the video as open.
// Frames carry no times from the caller: their position in the series sets when they are shown.
struct OutputCloser {
  void operator()(AVFormatContext* c) const {
    // Freeing the context does not close the file, so that comes first. pb is still null when open
    // gives up before avio_open.
    if (c->pb && !(c->oformat->flags & AVFMT_NOFILE)) avio_closep(&c->pb);
    avformat_free_context(c);
  }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

struct Choice {
  const AVCodec* codec = nullptr;
  const char* container = nullptr;  // libavformat's name
  engine::VideoKind kind;
  AVPixelFormat pixels = AV_PIX_FMT_YUV420P;
};

// Leaves codec null when no encoder is found, which kind() and, through it, open report as an
// error. With Vp9 the H.264 block is skipped and the search starts at libvpx.
Choice choose(VideoCodecs codecs) {
  Choice c;
  if (codecs == VideoCodecs::Any) {
    // libx264 by name: the first H.264 encoder registered may be a hardware one.
    c.codec = avcodec_find_encoder_by_name("libx264");
    if (!c.codec) c.codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (c.codec) {
      c.container = "mp4";
      c.kind.extension = "mp4";
    }
  }
  if (!c.codec && (c.codec = avcodec_find_encoder_by_name("libvpx-vp9"))) {
    c.container = "webm";
    c.kind.extension = "webm";
  }
  if (!c.codec) return c;
  c.kind.codec = c.codec->name;
  // 4:2:0, the one chroma layout that browsers, phones and hardware decoders all play (4:4:4
  // H.264 needs the High 4:4:4 profile, which most of them refuse). Cells keep hard edges
  // because the frames put every cell edge on an even pixel.
  c.pixels = AV_PIX_FMT_YUV420P;
  c.kind.chroma_subsampled = true;
  return c;
}

engine::Error av_error(const std::string& what, int code) {
  return engine::fail(what + ": " + av_message(code));
}

class FfmpegVideoEncoder final : public engine::VideoEncoder {
 public:
  explicit FfmpegVideoEncoder(VideoCodecs codecs) : choice_(choose(codecs)) {}

  engine::Result<engine::VideoKind> kind() const override {
    if (!choice_.codec)
      return engine::fail("this FFmpeg has neither an H.264 nor a VP9 (libvpx-vp9) encoder");
    return choice_.kind;
  }

  engine::Result<void> open(const std::filesystem::path& file, int width, int height,
                            int fps) override {
    TRY(kind());
    if (width <= 0 || height <= 0 || fps <= 0) return engine::fail("no video size");
    AVFormatContext* raw = nullptr;
    // The container is passed by name, so the extension of the file does not decide the format.
    if (int e = avformat_alloc_output_context2(&raw, nullptr, choice_.container, file.c_str());
        e < 0 || !raw)
      return av_error("cannot start " + file.string(), e);
    // Owned from here on, so each early return below frees the muxer along with its stream.
    OutputPtr output(raw);
    CodecPtr encoder(avcodec_alloc_context3(choice_.codec));
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!encoder || !stream) return engine::fail("out of memory starting " + file.string());
    encoder->width = width;
    encoder->height = height;
    // One tick is one frame, which lets add_frame use a plain counter as the timestamp.
    encoder->time_base = {1, fps};
    encoder->framerate = {fps, 1};
    encoder->pix_fmt = choice_.pixels;
    // At most two seconds between keyframes, 60 frames at 30 fps, which bounds how far a player
    // must decode after a seek.
    encoder->gop_size = fps * 2;
    // swscale's RGB to YUV conversion uses BT.601 in limited range: say so in the stream.
    encoder->colorspace = AVCOL_SPC_SMPTE170M;
    encoder->color_range = AVCOL_RANGE_MPEG;
    // MP4 keeps the codec headers once in the file header, not in the packets. The flag must be
    // set before avcodec_open2, which produces those headers.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Flat cells with hard edges: a low constant quality keeps them crisp at a small size.
    if (choice_.codec->id == AV_CODEC_ID_H264) {
      av_opt_set(encoder->priv_data, "crf", "16", 0);
      av_opt_set(encoder->priv_data, "preset", "veryfast", 0);
      encoder->profile = FF_PROFILE_H264_HIGH;
      av_opt_set(encoder->priv_data, "profile", "high", 0);
    } else {
      // libvpx treats crf as pure constant quality only with a zero bit rate; otherwise the rate
      // acts as a cap.
      encoder->bit_rate = 0;
      av_opt_set(encoder->priv_data, "crf", "20", 0);
      av_opt_set(encoder->priv_data, "deadline", "good", 0);
      av_opt_set(encoder->priv_data, "cpu-used", "5", 0);
      av_opt_set(encoder->priv_data, "row-mt", "1", 0);
      encoder->thread_count = 0;  // libvpx works on one thread unless told how many
    }
    if (int e = avcodec_open2(encoder.get(), choice_.codec, nullptr); e < 0)
      return av_error("cannot open the " + choice_.kind.codec + " encoder", e);
    // Copied after the encoder is opened, so that the headers it generated reach the muxer, and
    // before avformat_write_header, which needs them.
    if (int e = avcodec_parameters_from_context(stream->codecpar, encoder.get()); e < 0)
      return av_error("bad video parameters", e);
    stream->time_base = encoder->time_base;
    stream->avg_frame_rate = encoder->framerate;
    // The file is created only once the encoder has opened, so a refused codec or size leaves an
    // existing file untouched.
    if (int e = avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE); e < 0)
      return av_error("cannot write " + file.string(), e);
    if (int e = avformat_write_header(output.get(), nullptr); e < 0)
      return av_error("cannot write " + file.string(), e);

    ScalerPtr scaler(sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, choice_.pixels,
                                    SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!scaler || !frame || !packet) return engine::fail("out of memory starting the video");
    frame->format = choice_.pixels;
    frame->width = width;
    frame->height = height;
    if (int e = av_frame_get_buffer(frame.get(), 0); e < 0) return av_error("no frame memory", e);

    // Members are set only after every step has succeeded: a failed first open leaves encoder_
    // null, and add_frame and finish then refuse to run.
    output_ = std::move(output);
    encoder_ = std::move(encoder);
    stream_ = stream;
    scaler_ = std::move(scaler);
    frame_ = std::move(frame);
    packet_ = std::move(packet);
    // Rows top first, with room at the end for swscale's whole-block reads.
    rgba_.assign(static_cast<size_t>(width) * 4 * static_cast<size_t>(height) + 64, 0);
    next_pts_ = 0;
    return {};
  }

  engine::Result<void> add_frame(const engine::Texture& picture) override {
    if (!encoder_) return engine::fail("the video is not open");
    const int w = encoder_->width, h = encoder_->height;
    if (picture.width() != w || picture.height() != h)
      return engine::fail("a frame of another size than the video's");
    const bool rgba = picture.format() == engine::PixelFormat::RGBA32;
    for (int y = 0; y < h; ++y) {
      // Textures keep the bottom row first and video the top row: with h = 4, output row 0 comes
      // from texture row 3.
      const uint8_t* src = picture.row(h - 1 - y);
      uint8_t* dst = rgba_.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
      if (rgba) {
        std::memcpy(dst, src, static_cast<size_t>(w) * 4);
        continue;
      }
      // Widens three bytes per pixel to four with opaque alpha, since the scaler was set up for
      // RGBA input only.
      for (int x = 0; x < w; ++x) {
        std::memcpy(dst + x * 4, src + x * 3, 3);
        dst[x * 4 + 3] = 255;
      }
    }
    // The encoder may still hold a reference to the previous picture's buffer. This gives the
    // frame a fresh one in that case, so it must come before sws_scale takes the data pointers.
    if (int e = av_frame_make_writable(frame_.get()); e < 0) return av_error("frame busy", e);
    const uint8_t* planes[1] = {rgba_.data()};
    const int strides[1] = {w * 4};
    sws_scale(scaler_.get(), planes, strides, 0, h, frame_->data, frame_->linesize);
    frame_->pts = next_pts_++;
    return send(frame_.get());
  }

  engine::Result<void> finish() override {
    if (!encoder_) return engine::fail("the video is not open");
    // Encoders hold frames back for reordering and lookahead; their last packets must be written
    // before the trailer.
    TRY(send(nullptr));
    if (int e = av_write_trailer(output_.get()); e < 0) return av_error("cannot finish", e);
    // Marks the video as closed: a later add_frame or finish returns an error.
    encoder_.reset();
    output_.reset();  // closes the file
    return {};
  }

 private:
  // Hands a frame (null: the end) to the codec and writes every packet it gives back.
  engine::Result<void> send(const AVFrame* frame) {
    if (int e = avcodec_send_frame(encoder_.get(), frame); e < 0)
      return av_error("cannot encode", e);
    for (;;) {
      const int e = avcodec_receive_packet(encoder_.get(), packet_.get());
      // EAGAIN means the encoder wants another frame first, EOF that it is fully drained. Neither
      // is a failure, and one frame may yield no packet or several.
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return {};
      if (e < 0) return av_error("cannot encode", e);
      // avformat_write_header may replace the stream's time base. WebM counts milliseconds, so
      // frame 3 at 30 fps goes from 3 to 100.
      av_packet_rescale_ts(packet_.get(), encoder_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      // Takes over the packet's data and leaves packet_ blank, ready for the next round without an
      // unref.
      const int w = av_interleaved_write_frame(output_.get(), packet_.get());
      if (w < 0) return av_error("cannot write the video", w);
    }
  }

  Choice choice_;
  OutputPtr output_;
  CodecPtr encoder_;
  // Owned by output_, so it is valid only as long as that is.
  AVStream* stream_ = nullptr;
  ScalerPtr scaler_;
  FramePtr frame_;
  PacketPtr packet_;
  std::vector<uint8_t> rgba_;
  int64_t next_pts_ = 0;
};

}  // namespace

// The log level is global to libavutil, so this also quiets other FFmpeg users in the process.
std::unique_ptr<engine::VideoEncoder> make_ffmpeg_video_encoder(VideoCodecs codecs) {
  // Failures come back as errors; the codecs' own chatter is noise.
  av_log_set_level(AV_LOG_FATAL);
  return std::make_unique<FfmpegVideoEncoder>(codecs);
}

}  // namespace desktop
