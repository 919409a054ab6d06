// The demuxers, decoders and parsers of the playback library, and nothing else.
//
// The playback library links FFmpeg's demuxing and decoding statically. FFmpeg finds a format or
// a codec through lists of every one it was built with, and those lists would bring every
// codec, every network protocol and the hundred libraries behind them into the library (about
// 25 MB resident once loaded). This file defines the functions that walk those lists over the
// formats that discs of the time carry instead, so that the linker takes the rest from no
// archive. It is compiled into the playback library only; the export's transcoder keeps the
// whole of FFmpeg.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
}

#include <cstdint>
#include <cstring>

// FFmpeg's own names for its formats and codecs (internal symbols of its static archives). A
// decoder is an FFCodec, whose first member is its public AVCodec.
struct FFCodec;
struct URLProtocol;

// clang-format off
#define OMBRIX_DECODERS(X)                                                                    \
    /* MPEG video and its sound */                                                           \
    X(mpeg1video) X(mpeg2video) X(mp1) X(mp2) X(mp3) X(mp1float) X(mp2float) X(mp3float)    \
    /* the video codecs of the time's AVI and QuickTime files */                             \
    X(mpeg4) X(msmpeg4v1) X(msmpeg4v2) X(msmpeg4v3) X(h261) X(h263) X(cinepak) X(indeo2)     \
    X(indeo3) X(indeo4) X(indeo5) X(msvideo1) X(msrle) X(rawvideo) X(mjpeg) X(truemotion1)  \
    X(truemotion2) X(qtrle) X(rpza) X(smc) X(svq1) X(flic) X(tscc) X(zmbv) X(ulti) X(cyuv)  \
    X(aasc) X(eightbps)                                                                      \
    /* their sounds */                                                                       \
    X(pcm_s16le) X(pcm_s16be) X(pcm_u8) X(pcm_s8) X(pcm_mulaw) X(pcm_alaw) X(pcm_s24le)      \
    X(pcm_s32le) X(pcm_f32le) X(adpcm_ima_wav) X(adpcm_ms) X(adpcm_ima_qt) X(adpcm_yamaha)  \
    X(gsm) X(gsm_ms) X(truespeech) X(mace3) X(mace6) X(wmav1) X(wmav2)

#define OMBRIX_DEMUXERS(X)                                                                    \
    X(wav) X(avi) X(mpegps) X(mpegvideo) X(mov) X(mp3) X(aiff) X(au) X(voc) X(flic)

#define OMBRIX_PARSERS(X) X(mpegvideo) X(mpegaudio) X(mpeg4video) X(h263) X(h261) X(mjpeg)
// clang-format on

extern "C" {

#define DECLARE_DECODER(name) extern const FFCodec ff_##name##_decoder;
#define DECLARE_DEMUXER(name) extern const AVInputFormat ff_##name##_demuxer;
#define DECLARE_PARSER(name) extern const AVCodecParser ff_##name##_parser;
OMBRIX_DECODERS(DECLARE_DECODER)
OMBRIX_DEMUXERS(DECLARE_DEMUXER)
OMBRIX_PARSERS(DECLARE_PARSER)
extern const AVBitStreamFilter ff_null_bsf;
extern const URLProtocol ff_file_protocol;

} // extern "C"

namespace {

#define LIST_DECODER(name) reinterpret_cast<const AVCodec*>(&ff_##name##_decoder),
#define LIST_DEMUXER(name) &ff_##name##_demuxer,
#define LIST_PARSER(name) &ff_##name##_parser,

const AVCodec* const decoders[] = {OMBRIX_DECODERS(LIST_DECODER)};
const AVInputFormat* const demuxers[] = {OMBRIX_DEMUXERS(LIST_DEMUXER)};
const AVCodecParser* const parsers[] = {OMBRIX_PARSERS(LIST_PARSER)};
const AVBitStreamFilter* const filters[] = {&ff_null_bsf};

// FFmpeg's iterators keep the next index in *opaque.
template <typename T, size_t N> const T* next(const T* const (&list)[N], void** opaque)
{
    const auto i = reinterpret_cast<uintptr_t>(*opaque);
    if (i >= N)
        return nullptr;
    *opaque = reinterpret_cast<void*>(i + 1);
    return list[i];
}

// As FFmpeg chooses: the first decoder for the id that is not experimental, else the first.
const AVCodec* findDecoder(bool (*matches)(const AVCodec*, const void*), const void* key)
{
    const AVCodec* experimental = nullptr;
    for (const AVCodec* codec : decoders) {
        if (!matches(codec, key))
            continue;
        if (!(codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
            return codec;
        if (!experimental)
            experimental = codec;
    }
    return experimental;
}

} // namespace

extern "C" {

const AVCodec* av_codec_iterate(void** opaque)
{
    return next(decoders, opaque);
}

const AVCodec* avcodec_find_decoder(enum AVCodecID id)
{
    return findDecoder([](const AVCodec* c,
                          const void* key) { return c->id == *static_cast<const AVCodecID*>(key); },
                       &id);
}

const AVCodec* avcodec_find_decoder_by_name(const char* name)
{
    if (!name)
        return nullptr;
    return findDecoder(
        [](const AVCodec* c, const void* key) {
            return std::strcmp(c->name, static_cast<const char*>(key)) == 0;
        },
        name);
}

// The playback library encodes nothing.
const AVCodec* avcodec_find_encoder(enum AVCodecID)
{
    return nullptr;
}

const AVCodec* avcodec_find_encoder_by_name(const char*)
{
    return nullptr;
}

const AVInputFormat* av_demuxer_iterate(void** opaque)
{
    return next(demuxers, opaque);
}

const AVOutputFormat* av_muxer_iterate(void**)
{
    return nullptr;
}

void avpriv_register_devices(const AVOutputFormat* const[], const AVInputFormat* const[]) {}

const AVCodecParser* av_parser_iterate(void** opaque)
{
    return next(parsers, opaque);
}

const AVBitStreamFilter* av_bsf_iterate(void** opaque)
{
    return next(filters, opaque);
}

const AVBitStreamFilter* av_bsf_get_by_name(const char* name)
{
    for (const AVBitStreamFilter* f : filters)
        if (name && std::strcmp(f->name, name) == 0)
            return f;
    return nullptr;
}

const AVClass* ff_bsf_child_class_iterate(void**)
{
    return nullptr;
}

// Local files only: disc images and what the program lends are read through its own input.
const URLProtocol** ffurl_get_protocols(const char* whitelist, const char* blacklist)
{
    // A protocol's first member is its name.
    const char* name = *reinterpret_cast<const char* const*>(&ff_file_protocol);
    auto** list = static_cast<const URLProtocol**>(av_calloc(2, sizeof(URLProtocol*)));
    if (list && (!whitelist || !*whitelist || av_match_name(name, whitelist)) &&
        (!blacklist || !*blacklist || !av_match_name(name, blacklist)))
        list[0] = &ff_file_protocol;
    return list;
}

const char* avio_enum_protocols(void**, int)
{
    return nullptr;
}

const AVClass* avio_protocol_get_class(const char*)
{
    return nullptr;
}

const AVClass* ff_urlcontext_child_class_iterate(void**)
{
    return nullptr;
}

} // extern "C"

// Debian's static archives hold FFmpeg's x86 assembly built without position independence,
// which a shared library cannot hold. The set-ups that would bring it in leave the C code in
// place, as an FFmpeg built without assembly does: transforms, motion compensation, the H.263
// loop filter and the float sound paths. The videos of the time are small (the media
// benchmark holds the player's CPU against ffmpeg's own).
extern "C" {

void ff_bswapdsp_init_x86() {}
void ff_dct_init_x86() {}
void ff_fft_init_x86() {}
void ff_h263dsp_init_x86() {}
void ff_h264chroma_init_x86() {}
void ff_h264qpel_init_x86() {}
void ff_hpeldsp_init_x86() {}
void ff_idctdsp_init_x86() {}
void ff_me_cmp_init_x86() {}
void ff_mpadsp_init_x86() {}
void ff_mpadsp_init_x86_tabs() {}
void ff_qpeldsp_init_x86() {}
void ff_xvid_idct_init_x86() {}

// Whether it set the permutation itself (only for the assembly transforms): no.
int ff_init_scantable_permutation_x86(uint8_t*, int)
{
    return 0;
}

// Only H.264 streams have reorder frames to guess, and the library decodes none.
int avpriv_h264_has_num_reorder_frames(AVCodecContext*)
{
    return 0;
}

// The library opens no network connection.
void ff_gnutls_init() {}
void ff_gnutls_deinit() {}

} // extern "C"
