// The program's pictures: the shipped data folder, the user's own pictures
// before it, and the start-picture download from a local FTP server.
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "app/data_dir.h"
#include "app/start_picture_worker.h"
#include "app/start_pictures.h"
#include "scratch_dir.h"

using namespace dorvik;
namespace fs = std::filesystem;

namespace {

// Serves `root` to user dorvik/secret on 127.0.0.1, on a port of the
// system's choice that it prints first; ends itself after two minutes.
const char* const kServerScript = R"(
import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
threading.Timer(120, os._exit, [0]).start()
authorizer = DummyAuthorizer()
authorizer.add_user('dorvik', 'secret', sys.argv[1], perm='elr')
FTPHandler.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        picture_ = QByteArray("\xFF\xD8\xFF\xE0 not really a jpeg ") + QByteArray(70000, 'x');
        for (const char* name : {"start.jpg", "pic.png", "picture"})
            test::WriteBytes(served_.filePath(QString::fromLatin1(name)).toStdString(),
                             picture_.toStdString());
        server_.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromLatin1(kServerScript), served_.path()});
        QVERIFY(server_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            server_.canReadLine() || server_.state() != QProcess::Running, 30000);
        port_ = server_.readLine().trimmed().toInt();
        QVERIFY2(port_ > 0, server_.readAllStandardError().constData());
    }
    void cleanupTestCase() {
        server_.kill();
        server_.waitForFinished();
    }
    void init() { data_ = std::make_unique<QTemporaryDir>(); }
    void programDataDir();
    void ownPictureBeforeShipped();
    void presentFileIsStoredUnderItsNewNameOnTheWorkersThread();
    void failedDownloadChangesNothing();

private:
    std::string Url(const QString& file) const {
        return QStringLiteral("ftp://dorvik:secret@127.0.0.1:%1/%2").arg(port_).arg(file).toStdString();
    }
    QStringList DataFiles() const {
        return QDir(data_->path()).entryList(QDir::Files | QDir::Hidden);
    }
    QByteArray Data(const char* name) const {
        return QByteArray::fromStdString(
            test::ReadBytes(data_->filePath(QString::fromLatin1(name)).toStdString()));
    }

    QTemporaryDir served_;
    std::unique_ptr<QTemporaryDir> data_;
    QProcess server_;
    int port_ = 0;
    QByteArray picture_;
};

// Each row: folders (and a CMakeCache.txt) made under a scratch root, the
// executable's folder, and the data folder expected ("" for none).
void PicturesTest::programDataDir() {
    const struct {
        std::vector<std::string> made;
        std::string exe, expected;
    } rows[] = {{{"usr/bin", "usr/share/dorvik"}, "usr/bin/", "usr/share/dorvik"},
                {{"b/src/app", "b/share/dorvik", "b/CMakeCache.txt"}, "b/src/app", "b/share/dorvik"},
                {{"b/src/app", "b/CMakeCache.txt"}, "b/src/app", ""}};  // nothing painted
    for (const auto& row : rows) {
        const test::ScratchDir tmp;
        const fs::path root = tmp.path();
        for (const std::string& m : row.made) {
            if (m.ends_with(".txt"))
                test::WriteBytes((root / m).string(), "");
            else
                fs::create_directories(root / m);
        }
        QCOMPARE(ProgramDataDir((root / row.exe).string()),
                 row.expected.empty() ? std::string() : (root / row.expected).string());
    }
}

// The test runs in the build tree, whose share/dorvik holds the painted logo.
void PicturesTest::ownPictureBeforeShipped() {
    QTemporaryDir own;
    const QString shipped = PicturePath(own.path(), kAboutLogoFile);
    QVERIFY(shipped.startsWith(QString::fromStdString(ProgramDataDir())));
    QVERIFY(!QImage(shipped).isNull());
    QVERIFY(EnsureStartPictures(own.path()));
    QVERIFY(!QFileInfo::exists(own.filePath(QString::fromLatin1(kAboutLogoFile))));
    QVERIFY(DrawAboutLogo().save(own.filePath(QString::fromLatin1(kAboutLogoFile))));
    QCOMPARE(PicturePath(own.path(), kAboutLogoFile),
             own.filePath(QString::fromLatin1(kAboutLogoFile)));
}

// The worker downloads on its own thread, one address at a time, and only with one.
void PicturesTest::presentFileIsStoredUnderItsNewNameOnTheWorkersThread() {
    const std::string dir = data_->path().toStdString();
    QVERIFY(DownloadStartPicture(Url(QStringLiteral("picture")), dir));
    QCOMPARE(DataFiles(), QStringList({"newstart.jpg"}));
    StartPictureWorker idle;
    QVERIFY(!idle.Start("", dir));
    QVERIFY(!idle.Wait());
    StartPictureWorker worker;
    QVERIFY(worker.Start(Url(QStringLiteral("pic.png")), dir));
    QVERIFY(!worker.Start(Url(QStringLiteral("start.jpg")), dir));
    QVERIFY(worker.Wait());
    QCOMPARE(DataFiles(), QStringList({"newstart.jpg", "newstart.png"}));
    QCOMPARE(Data("newstart.png"), picture_);
    // The name follows the address's extension, else .jpg.
    for (auto [url, name] : {std::pair{"ftp://u:p@host/a.PNG", "newstart.PNG"},
                             {"ftp://host/dir.v2/picture", "newstart.jpg"},
                             {"ftp://host.example", "newstart.jpg"},
                             {"ftp://host/x.", "newstart.jpg"}})
        QCOMPARE(StartPictureFileName(url), std::string(name));
}

void PicturesTest::failedDownloadChangesNothing() {
    test::WriteBytes(data_->filePath(QStringLiteral("newstart.jpg")).toStdString(), "old picture");
    const std::string failing[] = {
        Url(QStringLiteral("gone.jpg")),
        "file://" + served_.filePath(QStringLiteral("start.jpg")).toStdString()};
    for (const std::string& url : failing) {
        QVERIFY2(!DownloadStartPicture(url, data_->path().toStdString()), url.c_str());
        QCOMPARE(DataFiles(), QStringList({"newstart.jpg"}));
        QCOMPARE(Data("newstart.jpg"), QByteArray("old picture"));
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
