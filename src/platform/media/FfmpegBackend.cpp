#include "platform/media/FfmpegBackend.h"

#include "platform/media/CodecLibrary.h"
#include "platform/media/FfmpegPlayer.h"
#include "platform/media/FfmpegSimpleSound.h"

#include <map>

extern "C" {
#include <libavutil/log.h>
}

namespace ombrix {

namespace {

class FfmpegBackend : public MediaBackend {
public:
    MediaPlayer* createPlayer(const QString& name, QObject* parent) override
    {
        // Players of one name (the video player of every video screen) share a thread that
        // outlives each of them.
        std::shared_ptr<media::MediaThread>& thread = threads_[name];
        if (!thread)
            thread = std::make_shared<media::MediaThread>(QStringLiteral("media ") + name);
        return new media::FfmpegPlayer(name, parent, thread);
    }

    SimpleSound* simpleSound() override
    {
        if (!simple_)
            simple_ = std::make_unique<media::FfmpegSimpleSound>();
        return simple_.get();
    }

    void prepareVideo() override { media::PrepareCodecs(); }

private:
    std::unique_ptr<media::FfmpegSimpleSound> simple_;
    std::map<QString, std::shared_ptr<media::MediaThread>> threads_;
};

} // namespace

std::unique_ptr<MediaBackend> createFfmpegBackend()
{
    // Damaged files are played as far as they decode; the libraries' complaints are no news
    // for the user, and the program writes no log.
    av_log_set_level(AV_LOG_QUIET);
    return std::make_unique<FfmpegBackend>();
}

} // namespace ombrix
