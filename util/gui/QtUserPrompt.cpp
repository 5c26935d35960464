/*
 * Shows the core's messages in modal Qt boxes, hands status text to a callback and converts text
 * and paths between byte strings and QString. A message's text is decoded by MessageToQt, which
 * falls back on ToQt; its title goes through ToQt directly. Paths use Qt's file name encoding
 * instead.
 */
#include "util/gui/QtUserPrompt.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringDecoder>
#include <QStringEncoder>

QString ToQt(const std::string& s) {
    QStringDecoder dec("Windows-1252");
    // Qt may lack a Windows-1252 codec; Latin-1 then stands in. The two differ only in bytes 0x80
    // to 0x9F: 0x80 is the euro sign in one and a control character in the other.
    if (!dec.isValid()) return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
    return dec(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}

std::string FromQt(const QString& s) {
    QStringEncoder enc("Windows-1252");
    QByteArray b = enc.isValid() ? QByteArray(enc(s)) : s.toLatin1();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QString PathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQt(const QString& path) {
    const QByteArray b = QFile::encodeName(path);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QString MessageToQt(const std::string& s) {
    const bool nonAscii = std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (nonAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder converts only when its result becomes a QString, so hasError() has to be
        // asked afterwards. Bytes C3 A9 read as one "é" in UTF-8; a lone E9 before a space is an
        // error there and is left to Windows-1252, where it is "é" too.
        const QString text = utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
        if (!utf8.hasError()) return text;
    }
    return ToQt(s);
}

MsgResult QtUserPrompt::Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                const std::string& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ToQt(title.empty() ? std::string(kAppTitle) : title));
    box.setText(MessageToQt(text));
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons b;
    switch (buttons) {
    case MsgButtons::OK: b = QMessageBox::Ok; break;
    case MsgButtons::OKCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MsgButtons::RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; break;
    case MsgButtons::AbortRetryIgnore: b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box.setStandardButtons(b);
    // exec() blocks until the box is answered, while the program's events go on being handled.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default: return MsgResult::Cancel;
    }
}

void QtUserPrompt::Status(const std::string& text) {
    // Without a sink the text is dropped.
    if (statusSink) statusSink(text);
}

// Handlers of pending events run inside this call, so a caller may find windows and data changed
// when it returns.
void QtUserPrompt::DoEvents() { QCoreApplication::processEvents(); }
