/*
 * Turns the text of a sound setting into what to play: empty keeps the default event, a leading
 * slash means a file, and other text is looked up in the sound theme. A choice that fails its
 * check goes through Instead, which logs the reason and returns it with the default event.
 */
#include "RingSound.h"

#include "SoundTheme.h"
#include "SystemLog.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only the start of a file is read: Ogg and RIFF WAVE say what they are in their first bytes.
bool looksLikeSound(QFile &file)
{
    const QByteArray start = file.read(12);
    // RIFF keeps a length in bytes 4 to 7, so WAVE is looked for at byte 8.
    return start.startsWith("OggS") || (start.startsWith("RIFF") && start.mid(8, 4) == "WAVE");
}

std::string fileProblem(const std::string &path)
{
    const QFileInfo info(QFile::decodeName(path.c_str()));
    if (!info.exists())
        return "the sound file " + path + " is missing";
    if (info.isDir())
        return path + " is a folder, not a sound file";
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return "the sound file " + path + " cannot be read";
    if (info.size() > TRingSound::MostBytes)
        return "the sound file " + path + " is larger than " + std::to_string(TRingSound::MostBytes >> 20) +
               " MB";
    if (!looksLikeSound(file))
        return path + " is not an Ogg Vorbis or WAV file";
    return {};
}

} // namespace

TRingSound TRingSound::Of(const std::string &soundName)
{
    if (soundName.empty())
        return {};
    if (soundName.starts_with('/')) {
        if (const std::string problem = fileProblem(soundName); !problem.empty())
            return Instead(problem);
        // Empties EventId, whose default is the alarm event, so that the result names the file
        // alone.
        return {.EventId = {}, .FileName = soundName};
    }
    if (!TSoundTheme::Has(soundName))
        return Instead("the sound theme has no sound " + soundName);
    return {.EventId = soundName};
}

TRingSound TRingSound::Instead(const std::string &problem)
{
    qCWarning(lcSound, "%s: the alarm sound plays instead", problem.c_str());
    return {.Problem = problem};
}
