#pragma once

// The XML-RPC value model: one holder per value, the array and struct containers, the result of a
// call and the method call that writes itself as a request document.

#include "core/common/Exceptions.h"
#include "core/common/FileError.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;

// Value kinds. The numbers are part of the interface: AddRaw takes them and the reader passes them.
enum TRpcValueKind : int
{
    rvDouble = 0,
    rvInteger = 1,
    rvString = 2,
    rvBoolean = 3,
    rvDateTime = 4,
    rvBase64 = 5,
    rvStruct = 6,
    rvArray = 7,
    rvError = 8,
    rvNone = 9,
};

class TRpcStruct;
class TRpcArray;
class TRpcResult;
class TRpcFunction;

using IRpcStruct = std::shared_ptr<TRpcStruct>;
using IRpcArray = std::shared_ptr<TRpcArray>;
using IRpcResult = std::shared_ptr<TRpcResult>;
using IRpcFunction = std::shared_ptr<TRpcFunction>;

// One XML-RPC value. A holder has exactly one kind at a time; every setter clears it first.
class TRpcCustomItem
{
public:
    TRpcCustomItem() = default;
    TRpcCustomItem(const TRpcCustomItem &) = delete;
    TRpcCustomItem &operator=(const TRpcCustomItem &) = delete;
    virtual ~TRpcCustomItem();

    // The stored text as it is (the escaped form when it was set with SetString).
    QString GetRawString() const;
    void SetRawString(const QString &text);
    // The stored text unescaped / the text stored escaped.
    QString GetString() const;
    void SetString(const QString &text);
    qint32 GetInteger() const;
    void SetInteger(qint32 value);
    double GetDouble() const;
    void SetDouble(double value);
    bool GetBoolean() const;
    void SetBoolean(bool value);
    // Date and time to the second without a time zone.
    QDateTime GetDateTime() const;
    void SetDateTime(const QDateTime &value);
    // Decoded bytes / bytes to encode.
    QByteArray GetBase64() const;
    void SetBase64(const QByteArray &bytes);
    IRpcArray GetArray() const;
    void SetArray(const IRpcArray &array);
    IRpcStruct GetStruct() const;
    virtual void SetStruct(const IRpcStruct &value);
    // The stored base64 text / already encoded text stored as it is.
    QString GetBase64Text() const;
    void SetBase64Text(const QString &text);

    int GetKind() const { return m_kind; }
    void Clear();

    bool IsArray() const { return m_kind == rvArray; }
    bool IsBase64() const { return m_kind == rvBase64; }
    bool IsBoolean() const { return m_kind == rvBoolean; }
    bool IsDateTime() const { return m_kind == rvDateTime; }
    bool IsDouble() const { return m_kind == rvDouble; }
    bool IsError() const { return m_kind == rvError; }
    bool IsInteger() const { return m_kind == rvInteger; }
    bool IsString() const { return m_kind == rvString; }
    bool IsStruct() const { return m_kind == rvStruct; }

    // Reads the whole device from its start and stores it with SetBase64.
    virtual void LoadBase64FromStream(QIODevice &stream);
    // Writes the decoded bytes at the device's current position.
    virtual void SaveBase64ToStream(QIODevice &stream) const;
    virtual void LoadBase64FromFile(const QString &path);
    virtual void SaveBase64ToFile(const QString &path) const;

protected:
    void CheckKind(TRpcValueKind kind, const char *message) const;
    // Drops the held struct or array; nested containers are taken apart one level at a time.
    void ReleaseNested();

    int m_kind = rvDouble;
    QString m_string;
    qint32 m_integer = 0;
    double m_double = 0.0;
    bool m_boolean = false;
    QDateTime m_dateTime;
    QString m_base64;
    IRpcStruct m_struct;
    IRpcArray m_array;
};

// A member of an array.
class TRpcArrayItem : public TRpcCustomItem
{
};

// A member of a struct.
class TRpcStructItem : public TRpcCustomItem
{
};

// The value a call yields: any value, or a fault (code and string).
class TRpcResult : public TRpcCustomItem
{
public:
    qint32 GetErrorCode() const;
    QString GetErrorMessage() const;
    void SetError(qint32 code, const QString &message);
    // A struct with a "faultCode" member becomes an error instead of a struct.
    void SetStruct(const IRpcStruct &value) override;

private:
    qint32 m_errorCode = 0;
    QString m_errorMessage;
};

// An ordered list of owned array items; positions count from 0.
class TRpcCustomArray
{
public:
    TRpcCustomArray() = default;
    TRpcCustomArray(const TRpcCustomArray &) = delete;
    TRpcCustomArray &operator=(const TRpcCustomArray &) = delete;
    virtual ~TRpcCustomArray();

    // A non-owning pointer, valid while the array keeps the item.
    TRpcArrayItem *GetItem(qsizetype index) const;
    // Takes ownership; the item that was at the position is destroyed.
    void SetItem(qsizetype index, std::unique_ptr<TRpcArrayItem> item);
    void AddString(const QString &text);
    void AddInteger(qint32 value);
    void AddBoolean(bool value);
    void AddDouble(double value);
    void AddStruct(const IRpcStruct &value);
    void AddArray(const IRpcArray &value);
    void AddBase64Text(const QString &text);
    void AddBase64(const QByteArray &bytes);
    void AddBase64FromFile(const QString &path);
    void AddBase64FromStream(QIODevice &stream);
    void AddDateTime(const QDateTime &value);
    virtual void Clear();
    qsizetype GetCount() const { return qsizetype(m_items.size()); }
    void Delete(qsizetype index);

protected:
    TRpcArrayItem *Append();
    void CheckIndex(qsizetype index) const;

    std::vector<std::unique_ptr<TRpcArrayItem>> m_items;
};

// An XML-RPC array.
class TRpcArray : public TRpcCustomArray
{
public:
    // The array as a "value" element.
    QString GetXml() const;
    // Appends an item converted from its XML text; a failed conversion appends nothing.
    void AddRaw(int kind, const QString &text);
};

// An XML-RPC struct: members in insertion order, keys compared without letter case, duplicates
// allowed (lookups find the first).
class TRpcStruct
{
public:
    using KeyList = std::vector<std::pair<QString, TRpcStructItem *>>;

    TRpcStruct() = default;
    TRpcStruct(const TRpcStruct &) = delete;
    TRpcStruct &operator=(const TRpcStruct &) = delete;
    ~TRpcStruct();

    // Appends the key with a new, unset item and returns it.
    TRpcStructItem *AddMember(const QString &key);
    KeyList GetKeyList() const;
    TRpcStructItem *GetItem(qsizetype index) const;
    void SetItem(qsizetype index, std::unique_ptr<TRpcStructItem> item);
    TRpcStructItem *GetByKey(const QString &key) const;
    void SetByKey(const QString &key, std::unique_ptr<TRpcStructItem> item);
    void AddInteger(const QString &key, qint32 value);
    void AddString(const QString &key, const QString &text);
    void AddDouble(const QString &key, double value);
    void AddBoolean(const QString &key, bool value);
    void AddArray(const QString &key, const IRpcArray &value);
    void AddStruct(const QString &key, const IRpcStruct &value);
    void AddDateTime(const QString &key, const QDateTime &value);
    void AddBase64(const QString &key, const QByteArray &bytes);
    void AddBase64Text(const QString &key, const QString &text);
    void AddBase64FromFile(const QString &key, const QString &path);
    void AddBase64FromStream(const QString &key, QIODevice &stream);
    bool KeyExists(const QString &key) const;
    void Delete(qsizetype index);
    void DeleteKey(const QString &key);
    void Clear();
    qsizetype GetCount() const { return qsizetype(m_members.size()); }
    qsizetype IndexOfKey(const QString &key) const;
    // The struct as a "value" element.
    QString GetXml() const;
    // Appends a member converted from its XML text; a failed conversion appends nothing.
    void AddRaw(int kind, const QString &key, const QString &text);

private:
    struct Member
    {
        QString key;
        std::unique_ptr<TRpcStructItem> item;
    };
    qsizetype Find(const QString &key) const;
    qsizetype FindOrThrow(const QString &key) const;
    void CheckIndex(qsizetype index) const;

    std::vector<Member> m_members;
};

// A method call: a method name and its parameters in call order. It writes itself as the request
// document, and can write the two answer documents.
class TRpcFunction : public TRpcCustomArray
{
public:
    QString GetRequestXml() const;
    // The fault document when the error code is above 0, otherwise a methodResponse with the parameters.
    QString GetResponseXml() const;
    QString GetFaultXml() const;
    QString GetMethodName() const { return m_methodName; }
    void SetMethodName(const QString &name) { m_methodName = name; }
    // Error code 0, no method name, no parameters; the error text stays.
    void Clear() override;
    void SetError(qint32 code, const QString &message);
    qint32 GetErrorCode() const { return m_errorCode; }
    QString GetErrorText() const { return m_errorText; }

private:
    // Appends the params element and then closing, the end of the document.
    void AppendParamsXml(QString &text, QStringView closing) const;

    QString m_methodName;
    qint32 m_errorCode = 0;
    QString m_errorText;
};
