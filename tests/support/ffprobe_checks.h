#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

// What ffprobe says of an encoded file, and the checks the encode tests share.

// ffprobe's JSON for these arguments.
QJsonObject Probe(const QStringList& args, const QString& file);

// The streams of ffprobe's -show_streams answer.
std::vector<QJsonObject> StreamsOf(const QJsonObject& probe);

// The first stream of a type ("video", "audio"), or nullptr.
const QJsonObject* StreamOf(const std::vector<QJsonObject>& streams, const char* type);

// "30000/1001" as a number; 0 for anything else.
double ParseRate(const QString& rate);

// The first frame is a keyframe and every full run between keyframes is interval long.
void CheckKeyframes(const QString& file, int interval);

// The frame count, and each frame one step after the one before it.
void CheckConstantRate(const QString& file, double fps, int count);

// The average video bitrate over the clip within tolerance (a fraction) of kbps.
void CheckVideoBitrate(const QString& file, double fps, int kbps, double tolerance);
