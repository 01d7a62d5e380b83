// The XML-RPC reader and writer on the data of reference.py, timed the same way:
//
//   bench_xmlrpc DIR REPS [REQUEST_FILE]
//
// parse: TRpcClientParser::Parse of DIR/answer.xml (a blogger.getUsersBlogs answer of 10,000 blogs)
// floor: expat alone reading every token of the same answer (no handlers), the reader's own floor.
// build: 1,000 blogger.newPost calls with 10 KB entry texts written with GetRequestXml and encoded
//        as UTF-8, as they go on the wire.
// Times are CPU time of the process. After one untimed warm-up, prints one "parse_ms=... floor_ms=...
// build_ms=..." line per repetition. The results are checked against the values once; REQUEST_FILE receives
// the first request for reference.py check.

#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <expat.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Values
{
    QJsonArray blogs;
    std::vector<QString> contents;
    QString appkey;
    QString username;
    QString password;
    bool publish = false;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return file.readAll();
}

Values loadValues(const QString &folder)
{
    const QJsonObject object = QJsonDocument::fromJson(readFile(folder + u"/values.json"_s)).object();
    Values values;
    values.blogs = object.value(u"blogs"_s).toArray();
    for (const QJsonValue &text : object.value(u"contents"_s).toArray())
        values.contents.push_back(text.toString());
    values.appkey = object.value(u"appkey"_s).toString();
    values.username = object.value(u"username"_s).toString();
    values.password = object.value(u"password"_s).toString();
    values.publish = object.value(u"publish"_s).toBool();
    return values;
}

// The blogid of every call, looked up once so that the timed loop does not read JSON.
struct Calls
{
    const Values &values;
    std::vector<QString> blogids;
};

QByteArray newPostRequest(const Calls &calls, size_t index)
{
    const IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(u"blogger.newPost"_s);
    call->AddString(calls.values.appkey);
    call->AddString(calls.blogids[index]);
    call->AddString(calls.values.username);
    call->AddString(calls.values.password);
    call->AddString(calls.values.contents[index]);
    call->AddBoolean(calls.values.publish);
    return call->GetRequestXml().toUtf8();
}

// CPU time of the process in ms: other programs running on the machine at the same time slow the
// wall clock, hardly this.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::exit(3);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_xmlrpc DIR REPS [REQUEST_FILE]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int reps = std::atoi(argv[2]);
    const QByteArray answer = readFile(folder + u"/answer.xml"_s);
    const Values values = loadValues(folder);
    Calls calls{values, {}};
    for (size_t i = 0; i < values.contents.size(); ++i)
        calls.blogids.push_back(values.blogs.at(qsizetype(i)).toObject().value(u"blogid"_s).toString());

    // Untimed: the answer reads back as the values it was made from.
    {
        TRpcClientParser parser;
        const IRpcResult result = parser.Parse(answer);
        const IRpcArray list = result->GetArray();
        check(list->GetCount() == values.blogs.size(), "blog count");
        for (qsizetype i = 0; i < list->GetCount(); ++i) {
            const IRpcStruct blog = list->GetItem(i)->GetStruct();
            const QJsonObject expected = values.blogs.at(i).toObject();
            for (const QString &key : {u"url"_s, u"blogid"_s, u"blogName"_s})
                check(blog->GetByKey(key)->GetString() == expected.value(key).toString(), "blog value");
        }
        if (argc > 3) {
            QFile out(QString::fromLocal8Bit(argv[3]));
            check(out.open(QIODevice::WriteOnly) && out.write(newPostRequest(calls, 0)) > 0, "request file");
        }
    }

    for (int rep = -1; rep < reps; ++rep) { // rep -1 warms up
        TRpcClientParser parser;
        double start = cpuMs();
        const IRpcResult result = parser.Parse(answer);
        const double parseMs = cpuMs() - start;
        check(result->GetArray()->GetCount() == values.blogs.size(), "blog count");

        start = cpuMs();
        XML_Parser xml = XML_ParserCreate(nullptr);
        const bool parsed = XML_Parse(xml, answer.constData(), int(answer.size()), XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(xml);
        const double floorMs = cpuMs() - start;
        check(parsed, "expat reads the answer");

        start = cpuMs();
        qsizetype size = 0;
        for (size_t i = 0; i < values.contents.size(); ++i)
            size += newPostRequest(calls, i).size();
        const double buildMs = cpuMs() - start;
        check(size > qsizetype(values.contents.size()) * 10 * 1024, "request size");
        if (rep >= 0)
            std::printf("parse_ms=%.3f floor_ms=%.3f build_ms=%.3f\n", parseMs, floorMs, buildMs);
        std::fflush(stdout);
    }
    return 0;
}
