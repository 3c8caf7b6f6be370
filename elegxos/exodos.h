#pragma once

#include <QIODevice>
#include <QStringDecoder>

#include <cstdio>

// The checker's standard output or error: UTF-8 bytes to a file or a pipe;
// to a Windows console the text itself (UTF-16), which the console shows
// right whatever its code page (737, 1253 or 65001).
class ExodosKeimenou : public QIODevice {
public:
    explicit ExodosKeimenou(std::FILE* roh);
    bool isSequential() const override { return true; }

    // Whether the text goes to a console as text rather than as bytes.
    bool seKonsola() const { return konsola_ != nullptr; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    std::FILE* roh_;
    void* konsola_ = nullptr;
    QStringDecoder utf8_{QStringDecoder::Utf8};
};
