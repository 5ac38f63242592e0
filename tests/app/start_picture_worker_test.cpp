// The start-picture download against a local FTP server started here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/start_picture_worker.h"
#include "scratch_dir.h"

using namespace dorvik;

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
FTPHandler.auth_failed_timeout = 0.1
server = FTPServer(('127.0.0.1', 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";

// A port nothing listens on: bound by the system, then released.
int UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

class StartPictureWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void fileNamesFollowTheAddress();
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

void StartPictureWorkerTest::initTestCase() {
    picture_ = QByteArray("\xFF\xD8\xFF\xE0 not really a jpeg ") + QByteArray(70000, 'x');
    for (const char* name : {"start.jpg", "pic.png", "picture"}) {
        QFile f(served_.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(picture_) == picture_.size());
    }
    server_.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"), QString::fromLatin1(kServerScript), served_.path()});
    QVERIFY(server_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(server_.canReadLine() || server_.state() != QProcess::Running, 30000);
    port_ = server_.readLine().trimmed().toInt();
    QVERIFY2(port_ > 0, server_.readAllStandardError().constData());
}

void StartPictureWorkerTest::cleanupTestCase() {
    server_.kill();
    server_.waitForFinished();
}

void StartPictureWorkerTest::init() { data_ = std::make_unique<QTemporaryDir>(); }

void StartPictureWorkerTest::fileNamesFollowTheAddress() {
    for (auto [url, name] : {std::pair{"ftp://u:p@host/pics/start.jpg", "newstart.jpg"},
                             {"ftp://host/a.PNG", "newstart.PNG"}, {"ftp://host/dir.v2/picture", "newstart.jpg"},
                             {"ftp://host.example", "newstart.jpg"}, {"ftp://host/x.", "newstart.jpg"},
                             {"ftp://host/x.j/../p", "newstart.jpg"}})
        QCOMPARE(StartPictureFileName(url), std::string(name));
}

// An address without extension gives .jpg; the worker downloads on its own
// thread, one address at a time, and only with one.
void StartPictureWorkerTest::presentFileIsStoredUnderItsNewNameOnTheWorkersThread() {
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

    // Dropping a worker mid-download stops it without a partial picture.
    QTemporaryDir other;
    {
        StartPictureWorker dropped;
        QVERIFY(dropped.Start(Url(QStringLiteral("pic.png")), other.path().toStdString()));
    }
    const QStringList left = QDir(other.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(left.isEmpty() || left == QStringList({"newstart.png"}));
}

// A missing file, a refused login, a server that is down and an address
// that is not FTP leave the old picture and no temporary file.
void StartPictureWorkerTest::failedDownloadChangesNothing() {
    QFile old(data_->filePath(QStringLiteral("newstart.jpg")));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old picture") > 0);
    old.close();
    const std::string failing[] = {
        Url(QStringLiteral("gone.jpg")),
        QStringLiteral("ftp://dorvik:wrong@127.0.0.1:%1/start.jpg").arg(port_).toStdString(),
        "ftp://127.0.0.1:" + std::to_string(UnusedPort()) + "/start.jpg",
        "file://" + served_.filePath(QStringLiteral("start.jpg")).toStdString()};
    for (const std::string& url : failing) {
        QVERIFY2(!DownloadStartPicture(url, data_->path().toStdString()), url.c_str());
        QCOMPARE(DataFiles(), QStringList({"newstart.jpg"}));
        QCOMPARE(Data("newstart.jpg"), QByteArray("old picture"));
    }
}

QTEST_MAIN(StartPictureWorkerTest)
#include "start_picture_worker_test.moc"
