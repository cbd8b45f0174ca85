#include "media/audiodecoder.h"

#include "media/mediafile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace vox {
namespace {

//: %1 is the name of a sound coding
Text UndecodableCoding(const char *name)
{
    return VOX_TEXT("CoreTexts", "its sound coding (%1) cannot be decoded").arg(name);
}

constexpr int kHighestRate = 768000;
// A WAV file cannot hold more 16-bit samples than this.
constexpr long long kMostSamples = (0xFFFFFFFFll - 44) / 2;
// The length a file declares is only a hint: a damaged header must not claim gigabytes up front.
constexpr long long kLargestReservation = 1LL << 26;

struct CodecContextFree
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct ResamplerFree
{
    void operator()(SwrContext *resampler) const { swr_free(&resampler); }
};

// A float sample (full scale ±1) as a 16-bit sample: rounded to the nearest, clipped.
std::int16_t ToSample16(float value)
{
    const long scaled = std::lrint(static_cast<double>(value) * 32768.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
}

// Feeds decoded frames through one resampler into the output samples. The resampler works and
// answers in float, and the samples are rounded to 16 bits here: asked for 16 bits itself, soxr
// dithers with a generator seeded from the clock, and the same input would give other bytes
// on every run.
class MonoMixer
{
public:
    // `expectedInputSamples` (or -1) sizes the output once instead of growing it as it fills.
    MonoMixer(int targetRate, long long expectedInputSamples, MonoPcm &out)
        : m_targetRate(targetRate)
        , m_expectedInputSamples(expectedInputSamples)
        , m_out(out)
    {
    }

    bool add(const AVFrame &frame, Text &error)
    {
        if (!m_resampler && !start(frame, error))
            return false;
        if (frame.sample_rate != m_inputRate || frame.format != m_inputFormat
            || frame.ch_layout.nb_channels != m_inputChannels) {
            error = VOX_TEXT("CoreTexts", "the sound format changes partway through the file");
            return false;
        }
        m_inputSamples += frame.nb_samples;
        return convert(const_cast<const std::uint8_t **>(frame.extended_data), frame.nb_samples, error);
    }

    bool finish(Text &error)
    {
        if (!m_resampler)
            return true;
        return convert(nullptr, 0, error);
    }

    int inputRate() const { return m_inputRate; }
    long long inputSamples() const { return m_inputSamples; }

private:
    bool start(const AVFrame &frame, Text &error)
    {
        m_inputRate = frame.sample_rate;
        m_inputFormat = frame.format;
        m_inputChannels = frame.ch_layout.nb_channels;
        m_out.sampleRate = m_targetRate > 0 ? m_targetRate : m_inputRate;

        AVChannelLayout inputLayout{};
        if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&inputLayout, m_inputChannels);
        else
            av_channel_layout_copy(&inputLayout, &frame.ch_layout);
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        SwrContext *resampler = nullptr;
        int result = swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLT, m_out.sampleRate, &inputLayout,
                                         static_cast<AVSampleFormat>(m_inputFormat), m_inputRate, 0, nullptr);
        av_channel_layout_uninit(&inputLayout);
        m_resampler.reset(resampler);
        if (m_expectedInputSamples > 0) {
            const long long expected = av_rescale(m_expectedInputSamples, m_out.sampleRate, m_inputRate) + 4096;
            m_out.samples.reserve(static_cast<std::size_t>(std::min(expected, kLargestReservation)));
        }
        if (result >= 0)
            result = av_opt_set_int(resampler, "resampler", SWR_ENGINE_SOXR, 0);
        if (result >= 0)
            result = av_opt_set_sample_fmt(resampler, "internal_sample_fmt", AV_SAMPLE_FMT_FLTP, 0);
        // Channels mix down to their average, as for 16-bit output; in float the mixer would
        // otherwise add them at -3 dB each, louder than either channel.
        if (result >= 0)
            result = av_opt_set_double(resampler, "rematrix_maxval", 1.0, 0);
        if (result >= 0)
            result = swr_init(resampler);
        if (result < 0) {
            error = VOX_TEXT("CoreTexts", "the resampler cannot take this sound format");
            return false;
        }
        return true;
    }

    bool convert(const std::uint8_t **input, int count, Text &error)
    {
        for (;;) {
            const int room = swr_get_out_samples(m_resampler.get(), count);
            if (room < 0) {
                error = VOX_TEXT("CoreTexts", "the resampler failed");
                return false;
            }
            const std::size_t used = m_out.samples.size();
            if (static_cast<long long>(used) + room > kMostSamples) {
                error = VOX_TEXT("CoreTexts", "the sound is too long for a WAV file");
                return false;
            }
            m_converted.resize(static_cast<std::size_t>(room));
            auto *target = reinterpret_cast<std::uint8_t *>(m_converted.data());
            const int made = swr_convert(m_resampler.get(), &target, room, input, count);
            if (made < 0) {
                error = VOX_TEXT("CoreTexts", "the resampler failed");
                return false;
            }
            std::transform(m_converted.begin(), m_converted.begin() + made, std::back_inserter(m_out.samples),
                           ToSample16);
            // With input, one call takes it all; when flushing, go on until nothing is left.
            if (input || made == 0)
                return true;
        }
    }

    int m_targetRate;
    long long m_expectedInputSamples;
    MonoPcm &m_out;
    std::unique_ptr<SwrContext, ResamplerFree> m_resampler;
    std::vector<float> m_converted; // one call's output, before it is rounded to 16 bits
    int m_inputRate = 0;
    int m_inputFormat = -1;
    int m_inputChannels = 0;
    long long m_inputSamples = 0;
};

// Decodes every packet of the audio stream into the mixer. `damaged` is set when the file
// flags a packet as corrupt or the decoder refuses one.
class StreamDecoder
{
public:
    bool open(const MediaFile &media, Text &error)
    {
        const AVStream *stream = media.audioStream();
        const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec) {
            error = UndecodableCoding(avcodec_get_name(stream->codecpar->codec_id));
            return false;
        }
        m_context.reset(avcodec_alloc_context3(codec));
        m_packet.reset(av_packet_alloc());
        m_frame.reset(av_frame_alloc());
        if (!m_context || !m_packet || !m_frame || avcodec_parameters_to_context(m_context.get(), stream->codecpar) < 0) {
            error = VOX_TEXT("CoreTexts", "out of memory");
            return false;
        }
        m_context->pkt_timebase = stream->time_base;
        if (avcodec_open2(m_context.get(), codec, nullptr) < 0) {
            error = UndecodableCoding(codec->name);
            return false;
        }
        return true;
    }

    bool run(const MediaFile &media, MonoMixer &mixer, Text &error)
    {
        const int streamIndex = media.audioStream()->index;
        int read = 0;
        while ((read = av_read_frame(media.format(), m_packet.get())) >= 0) {
            bool ok = true;
            if (m_packet->stream_index == streamIndex) {
                if (m_packet->flags & AV_PKT_FLAG_CORRUPT)
                    damaged = true;
                ok = send(m_packet.get(), mixer, error);
            }
            av_packet_unref(m_packet.get());
            if (!ok)
                return false;
        }
        if (read != AVERROR_EOF)
            damaged = true;
        return send(nullptr, mixer, error);
    }

    bool damaged = false;

private:
    bool send(const AVPacket *packet, MonoMixer &mixer, Text &error)
    {
        if (avcodec_send_packet(m_context.get(), packet) < 0) {
            damaged = true;
            return true;
        }
        for (;;) {
            const int received = avcodec_receive_frame(m_context.get(), m_frame.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0) {
                damaged = true;
                return true;
            }
            const bool ok = mixer.add(*m_frame, error);
            av_frame_unref(m_frame.get());
            if (!ok)
                return false;
        }
    }

    std::unique_ptr<AVCodecContext, CodecContextFree> m_context;
    std::unique_ptr<AVPacket, PacketFree> m_packet;
    std::unique_ptr<AVFrame, FrameFree> m_frame;
};

// The decoded sound falls well short of the length the file declares: the file was cut.
bool FallsShort(long long decoded, long long declared)
{
    if (declared <= 0)
        return false;
    const long long tolerance = std::max(8192LL, declared / 200);
    return decoded + tolerance < declared;
}

// The resampler's own rounding may leave a sample more or less; the length is the input's duration.
void TrimToDuration(MonoPcm &out, long long inputSamples, int inputRate)
{
    const long long length = av_rescale_rnd(inputSamples, out.sampleRate, inputRate, AV_ROUND_NEAR_INF);
    out.samples.resize(static_cast<std::size_t>(length), 0);
}

bool Decode(const std::filesystem::path &path, int targetRate, MonoPcm &out, Text &error)
{
    if (targetRate < 0 || targetRate > kHighestRate) {
        error = VOX_TEXT("CoreTexts", "Cannot convert to %1 Hz").arg(targetRate);
        return false;
    }
    MediaFile media;
    if (!media.open(path, error))
        return false;

    StreamDecoder decoder;
    MonoMixer mixer(targetRate, media.declaredSamples(), out);
    Text reason;
    if (!decoder.open(media, reason) || !decoder.run(media, mixer, reason) || !mixer.finish(reason)) {
        //: %1 is a file, %2 why it cannot be decoded
        error = VOX_TEXT("CoreTexts", "Cannot decode %1: %2").arg(path.string()).arg(reason);
        out = MonoPcm{};
        return false;
    }
    if (decoder.damaged || FallsShort(mixer.inputSamples(), media.declaredSamples())) {
        error = VOX_TEXT("CoreTexts", "%1 is damaged or cut short").arg(path.string());
        out = MonoPcm{};
        return false;
    }
    if (mixer.inputSamples() == 0) {
        error = VOX_TEXT("CoreTexts", "%1 holds no sound").arg(path.string());
        out = MonoPcm{};
        return false;
    }
    TrimToDuration(out, mixer.inputSamples(), mixer.inputRate());
    return true;
}

bool Resample(const MonoPcm &in, int targetRate, MonoPcm &out, Text &error)
{
    if (targetRate <= 0 || targetRate > kHighestRate || in.sampleRate <= 0 || in.sampleRate > kHighestRate) {
        error = VOX_TEXT("CoreTexts", "Cannot resample from %1 Hz to %2 Hz").arg(in.sampleRate).arg(targetRate);
        return false;
    }
    if (targetRate == in.sampleRate || in.samples.empty()) {
        out = {targetRate, in.samples};
        return true;
    }
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    if (!frame) {
        error = VOX_TEXT("CoreTexts", "out of memory");
        return false;
    }
    // The frame only points into the caller's samples, a piece at a time; it owns no buffer.
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = in.sampleRate;
    av_channel_layout_default(&frame->ch_layout, 1);
    frame->extended_data = frame->data;
    MonoMixer mixer(targetRate, static_cast<long long>(in.samples.size()), out);
    constexpr std::size_t kPiece = 1 << 16;
    for (std::size_t done = 0; done < in.samples.size(); done += kPiece) {
        frame->data[0] = reinterpret_cast<std::uint8_t *>(const_cast<std::int16_t *>(in.samples.data() + done));
        frame->nb_samples = static_cast<int>(std::min(kPiece, in.samples.size() - done));
        if (!mixer.add(*frame, error)) {
            out = MonoPcm{};
            return false;
        }
    }
    frame->data[0] = nullptr;
    if (!mixer.finish(error)) {
        out = MonoPcm{};
        return false;
    }
    TrimToDuration(out, mixer.inputSamples(), in.sampleRate);
    return true;
}

} // namespace

bool ResampleMonoPcm(const MonoPcm &in, int targetRate, MonoPcm &out, Text &error)
{
    out = MonoPcm{};
    try {
        return Resample(in, targetRate, out, error);
    } catch (const std::bad_alloc &) {
        out = MonoPcm{};
        error = VOX_TEXT("CoreTexts", "Cannot resample: not enough memory for a sound this long");
        return false;
    }
}

bool DecodeToMonoPcm(const std::filesystem::path &path, int targetRate, MonoPcm &out, Text &error)
{
    out = MonoPcm{};
    try {
        return Decode(path, targetRate, out, error);
    } catch (const std::bad_alloc &) {
        out = MonoPcm{};
        error = VOX_TEXT("CoreTexts", "Cannot decode %1: not enough memory for a sound this long").arg(path.string());
        return false;
    }
}

} // namespace vox
