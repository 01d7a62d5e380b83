/*
 * Holds XML-RPC values as a tree of typed items, arrays and structs, and writes that tree out as
 * request, answer and fault documents. An item has one kind at a time: setters clear it before
 * storing, and getters raise when another kind is asked for. Arrays and structs own their items,
 * while an item shares the container it holds by reference count. Strings are kept escaped and
 * base64 as text, so writing copies them unchanged. Writing and releasing nested containers both
 * use work lists in place of recursion. A function is an array of parameters plus a method name or
 * an error.
 */
#include "core/xmlrpc/XmlRpcTypes.h"

#include "core/xmlrpc/XmlRpcCommon.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

// ---- writing helpers ------------------------------------------------------------------------------

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Every entry of a document is followed by CR LF, the last one included.
QString Join(const QStringList &entries)
{
    QString text;
    for (const QString &entry : entries)
        text += entry + CrLf;
    return text;
}

// The value element of an array item or struct member (six blanks in front), or of a parameter (none).
// Returns a null string for kinds that write nothing.
QString ValueEntry(const TRpcCustomItem &item, const QString &indent, bool arrayItem)
{
    // Null, not merely empty, is the sign for "write nothing": callers test isNull() to decide
    // whether a line end or a member name belongs there.
    switch (item.GetKind()) {
    case rvDouble:
        return indent + QStringLiteral("<value><double>") + FormatXmlRpcDouble(item.GetDouble()) +
               QStringLiteral("</double></value>");
    case rvInteger:
        return indent + QStringLiteral("<value><int>") + FormatXmlRpcInteger(item.GetInteger()) +
               QStringLiteral("</int></value>");
    case rvString:
        return indent + QStringLiteral("<value><string>") + item.GetRawString() +
               QStringLiteral("</string></value>");
    case rvBoolean:
        return indent + QStringLiteral("<value><boolean>") + FormatXmlRpcBoolean(item.GetBoolean()) +
               QStringLiteral("</boolean></value>");
    case rvDateTime:
        return indent + QStringLiteral("<value><dateTime.iso8601>") + FormatIso8601(item.GetDateTime()) +
               QStringLiteral("</dateTime.iso8601></value>");
    // In an array the indent is repeated before the closing tag, right behind the text.
    // DecodeBase64 skips blanks, so the bytes read back are the same.
    case rvBase64:
        return indent + QStringLiteral("<value><base64>") + item.GetBase64Text() +
               (arrayItem ? indent : QString()) + QStringLiteral("</base64></value>");
    // Reached with a real object only for parameters; AppendContainerXml walks nested containers
    // itself and comes here only when the object is absent, which gives the null string.
    case rvStruct:
        return item.GetStruct() ? item.GetStruct()->GetXml() : QString();
    case rvArray:
        return item.GetArray() ? item.GetArray()->GetXml() : QString();
    default:
        return QString();
    }
}

const QString MemberIndent = QStringLiteral("      ");

// The container an item holds, or none (a scalar, or a struct or array kind without its object).
std::pair<const TRpcArray *, const TRpcStruct *> NestedContainer(const TRpcCustomItem &item)
{
    // GetArray() and GetStruct() return temporary references, but the plain pointers outlive them
    // because the item keeps its own reference. They hold only as long as the item is not changed.
    if (item.IsArray())
        return {item.GetArray().get(), nullptr};
    if (item.IsStruct())
        return {nullptr, item.GetStruct().get()};
    return {nullptr, nullptr};
}

// Appends the "value" element of an array or a struct with everything nested in it. A nested
// container is followed by one more line end, the end of its entry in the enclosing container.
// Works with its own stack instead of recursion, so an answer nested 100,000 deep is written with
// heap memory, not the call stack, and every text is copied into the result once.
void AppendContainerXml(QString &out, const TRpcArray *array, const TRpcStruct *strct)
{
    // One container that is being written. Exactly one of array and strct is set; next is the
    // entry to write when the frame is on top again, so a container can be left for a nested one
    // and resumed.
    struct Frame
    {
        const TRpcArray *array;
        const TRpcStruct *strct;
        TRpcStruct::KeyList members; // of a struct
        size_t next = 0;
        // True while a nested container is the value of the current member: its closing member tag
        // is still owed and is written when this frame comes back on top.
        bool memberOpen = false;
    };
    // The last frame is the innermost open container. The loop ends only once each container has
    // run out of entries, so a container must not hold itself, directly or through others.
    std::vector<Frame> stack;
    // Writes the opening tags and pushes the frame. The push can move the whole stack in memory,
    // so a reference to a frame must not be used after this call.
    const auto open = [&](const TRpcArray *a, const TRpcStruct *s) {
        if (a) {
            out += u"<value>\r\n  <array>\r\n    <data>\r\n";
            stack.push_back(Frame{a, nullptr, {}});
        } else {
            out += u"<value>\r\n  <struct>\r\n";
            stack.push_back(Frame{nullptr, s, s->GetKeyList()});
        }
    };
    // Writes the closing tags and pops the frame, which makes the caller's reference to it
    // invalid. The extra line end is written only if an enclosing container remains, so the
    // outermost element ends with a single one.
    const auto close = [&] {
        out += stack.back().array ? u"  </data>\r\n</array>\r\n</value>\r\n" : u"  </struct>\r\n</value>\r\n";
        stack.pop_back();
        if (!stack.empty())
            out += CrLf;
    };

    open(array, strct);
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.array) {
            if (top.next >= size_t(top.array->GetCount())) {
                close();
                continue;
            }
            // next moves on before the nested container is opened, since top cannot be touched
            // afterwards. With items 5, [7], 9 the frame resumes at index 2 once the inner array
            // is closed.
            const TRpcArrayItem &item = *top.array->GetItem(qsizetype(top.next++));
            if (const auto [a, s] = NestedContainer(item); a || s) {
                open(a, s); // invalidates top
                continue;
            }
            const QString entry = ValueEntry(item, MemberIndent, true);
            // An item without a kind leaves nothing behind, so the written array can have fewer
            // entries than GetCount().
            if (!entry.isNull()) {
                out += entry;
                out += CrLf;
            }
        } else {
            // Must come before the test for the end: when the last member held a container, its
            // closing tag still has to precede that of the struct.
            if (top.memberOpen) {
                out += u"    </member>\r\n";
                top.memberOpen = false;
            }
            if (top.next >= top.members.size()) {
                close();
                continue;
            }
            const QString &key = top.members[top.next].first;
            const TRpcStructItem *item = top.members[top.next].second;
            ++top.next;
            out += u"    <member>\r\n";
            // The name is written only once there is a value to follow it. It reads key out of the
            // frame, so it has to run before open().
            const auto appendName = [&out, &key] {
                out += MemberIndent;
                out += u"<name>";
                out += key;
                out += u"</name>\r\n";
            };
            if (const auto [a, s] = NestedContainer(*item); a || s) {
                appendName();
                top.memberOpen = true;
                open(a, s); // invalidates top
                continue;
            }
            // Only scalars and items without content get here. For one that writes nothing the
            // member element stays, but without name and value.
            const QString value = ValueEntry(*item, MemberIndent, false);
            if (!value.isNull()) {
                appendName();
                out += value;
                out += CrLf;
            }
            out += u"    </member>\r\n";
        }
    }
}

} // namespace

// ---- TRpcCustomItem ---------------------------------------------------------------------------------

TRpcCustomItem::~TRpcCustomItem()
{
    // Runs before the members' own destructors, which then find both pointers already empty.
    ReleaseNested();
}

void TRpcCustomItem::ReleaseNested()
{
    // Letting the destructors chain would recurse once per level of nesting and overflow the stack
    // on a deeply nested answer. Instead, each container that is about to go has the containers of
    // its items taken out first, so that destroying it never reaches further down.
    if (!m_struct && !m_array)
        return;
    // Containers waiting to be released. They are kept on the heap, so the depth of nesting costs
    // memory there and not call stack.
    std::vector<IRpcStruct> structs;
    std::vector<IRpcArray> arrays;
    // Moving the pointer out leaves the item empty, so the item's own destructor later returns at
    // the first test of ReleaseNested.
    const auto takeFrom = [&](TRpcCustomItem &item) {
        if (item.m_struct)
            structs.push_back(std::move(item.m_struct));
        if (item.m_array)
            arrays.push_back(std::move(item.m_array));
    };
    takeFrom(*this);
    while (!structs.empty() || !arrays.empty()) {
        if (!structs.empty()) {
            const IRpcStruct value = std::move(structs.back());
            structs.pop_back();
            // Example: A holds B and B holds C. A is unshared, so B is moved to the list and A
            // goes with empty items; then the same happens to B, and C goes last. If B is also
            // held elsewhere, its count is above 1 and it keeps C, because the other holder still
            // needs the contents.
            if (value.use_count() == 1) // held nowhere else: it goes when value does
                for (qsizetype i = 0; i < value->GetCount(); ++i)
                    takeFrom(*value->GetItem(i));
        } else {
            const IRpcArray value = std::move(arrays.back());
            arrays.pop_back();
            if (value.use_count() == 1)
                for (qsizetype i = 0; i < value->GetCount(); ++i)
                    takeFrom(*value->GetItem(i));
        }
    }
}

// Guards the getters. Kinds are not converted into each other: GetDouble on an integer item raises
// EXmlRpcError just as it does on a string.
void TRpcCustomItem::CheckKind(TRpcValueKind kind, const char *message) const
{
    if (m_kind != kind)
        throw EXmlRpcError(QString::fromLatin1(message));
}

// Number, boolean and date fields keep their old contents; they cannot be read through the
// getters, which test m_kind first. The setters rely on this call to drop a former text or
// container and set the new kind last.
void TRpcCustomItem::Clear()
{
    m_kind = rvNone;
    m_string.clear();
    m_base64.clear();
    ReleaseNested();
}

// The text in the escaped form in which it stands in a document, for writers that copy it straight
// out. GetString gives the readable form.
QString TRpcCustomItem::GetRawString() const
{
    CheckKind(rvString, "Item is not a string type");
    return m_string;
}

// Takes text that is already escaped and stores it unchanged. Plain text goes through SetString,
// or its markup characters would reach the document as markup.
void TRpcCustomItem::SetRawString(const QString &text)
{
    Clear();
    m_string = text;
    m_kind = rvString;
}

QString TRpcCustomItem::GetString() const
{
    CheckKind(rvString, "Item is not a string type");
    return UnescapeXmlText(m_string);
}

void TRpcCustomItem::SetString(const QString &text)
{
    SetRawString(EscapeXmlText(text));
}

qint32 TRpcCustomItem::GetInteger() const
{
    CheckKind(rvInteger, "Item is not a integer type");
    return m_integer;
}

void TRpcCustomItem::SetInteger(qint32 value)
{
    Clear();
    m_integer = value;
    m_kind = rvInteger;
}

double TRpcCustomItem::GetDouble() const
{
    CheckKind(rvDouble, "Item is not a double type");
    return m_double;
}

void TRpcCustomItem::SetDouble(double value)
{
    Clear();
    m_double = value;
    m_kind = rvDouble;
}

bool TRpcCustomItem::GetBoolean() const
{
    CheckKind(rvBoolean, "Item is not a boolean type");
    return m_boolean;
}

void TRpcCustomItem::SetBoolean(bool value)
{
    Clear();
    m_boolean = value;
    m_kind = rvBoolean;
}

QDateTime TRpcCustomItem::GetDateTime() const
{
    CheckKind(rvDateTime, "Item is not a date type");
    return m_dateTime;
}

void TRpcCustomItem::SetDateTime(const QDateTime &value)
{
    Clear();
    m_dateTime = value;
    m_kind = rvDateTime;
}

// Decodes the stored text anew with each call, so a caller that needs the bytes several times
// should keep them.
QByteArray TRpcCustomItem::GetBase64() const
{
    CheckKind(rvBase64, "Item is not a base64 type");
    return DecodeBase64(m_base64);
}

void TRpcCustomItem::SetBase64(const QByteArray &bytes)
{
    SetBase64Text(EncodeBase64Lines(bytes));
}

IRpcArray TRpcCustomItem::GetArray() const
{
    CheckKind(rvArray, "Item is not a array type");
    return m_array;
}

// Stores a reference, not a copy: later changes to the array show up in this item too. A null
// array is accepted; the item then has the array kind but writes nothing.
void TRpcCustomItem::SetArray(const IRpcArray &array)
{
    Clear();
    m_array = array;
    m_kind = rvArray;
}

IRpcStruct TRpcCustomItem::GetStruct() const
{
    CheckKind(rvStruct, "Item is not a struct type");
    return m_struct;
}

// As with SetArray, the struct is shared with the caller and may be null.
void TRpcCustomItem::SetStruct(const IRpcStruct &value)
{
    Clear();
    m_struct = value;
    m_kind = rvStruct;
}

QString TRpcCustomItem::GetBase64Text() const
{
    CheckKind(rvBase64, "Item is not a base64 type");
    return m_base64;
}

// Stores the text without checking or decoding it; that happens in GetBase64. Text from an answer
// can so be passed on without a round trip through bytes.
void TRpcCustomItem::SetBase64Text(const QString &text)
{
    Clear();
    m_base64 = text;
    m_kind = rvBase64;
}

// A device with random access is read from its beginning, wherever it stood before; a sequential
// one cannot seek and gives what it has from its current position.
void TRpcCustomItem::LoadBase64FromStream(QIODevice &stream)
{
    if (!stream.isSequential())
        stream.seek(0);
    SetBase64(stream.readAll());
}

// The kind is checked and the text decoded before the first byte is written. A short write counts
// as a failure just like the -1 of a write error.
void TRpcCustomItem::SaveBase64ToStream(QIODevice &stream) const
{
    const QByteArray bytes = GetBase64();
    if (stream.write(bytes) != bytes.size())
        throw EFileError(
            QCoreApplication::translate("EFileError", "Cannot write: %1").arg(stream.errorString()));
}

void TRpcCustomItem::LoadBase64FromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError::CannotOpen(path, file.errorString());
    LoadBase64FromStream(file);
}

void TRpcCustomItem::SaveBase64ToFile(const QString &path) const
{
    GetBase64(); // a value of another kind writes no file
    // Through a save file, so a failed write never leaves a half-written file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError::CannotCreate(path, file.errorString());
    SaveBase64ToStream(file);
    // Only the commit puts the file at its path. When an exception leaves earlier, QSaveFile drops
    // its temporary data and a file already there stays as it was.
    if (!file.commit())
        throw EFileError::CannotCreate(path, file.errorString());
}

// ---- TRpcResult ---------------------------------------------------------------------------------------

qint32 TRpcResult::GetErrorCode() const
{
    CheckKind(rvError, "Item is not an error type");
    return m_errorCode;
}

QString TRpcResult::GetErrorMessage() const
{
    CheckKind(rvError, "Item is not an error type");
    return m_errorMessage;
}

// Makes the result an error and drops any value it held; the code and message can be read only
// while the kind is rvError.
void TRpcResult::SetError(qint32 code, const QString &message)
{
    Clear();
    m_errorCode = code;
    m_errorMessage = message;
    m_kind = rvError;
}

// Tells a fault from an ordinary struct by its "faultCode" member. An integer code 4 with the text
// "Too many" becomes error 4, "Too many"; a string code "E12" with "Denied" becomes error 0,
// "Denied(E12)". A missing fault text, or a code that is neither integer nor string, raises before
// SetError runs, so the result then keeps its former value.
void TRpcResult::SetStruct(const IRpcStruct &value)
{
    if (value && value->KeyExists(QStringLiteral("faultCode"))) {
        TRpcStructItem *code = value->GetByKey(QStringLiteral("faultCode"));
        if (code->IsInteger()) {
            const QString message = value->GetByKey(QStringLiteral("faultString"))->GetString();
            SetError(code->GetInteger(), message);
        } else {
            // Finds the same member as the spelling above, since TRpcStruct compares keys without
            // regard to case.
            const QString message =
                value->GetByKey(QStringLiteral("FaultString"))->GetString() + u'(' + code->GetString() + u')';
            SetError(0, message);
        }
        return;
    }
    TRpcCustomItem::SetStruct(value);
}

// ---- TRpcCustomArray ------------------------------------------------------------------------------

TRpcCustomArray::~TRpcCustomArray() = default;

// Rejects negatives as well, which the casts to size_t in the callers would turn into huge
// indexes. In an empty array no index passes.
void TRpcCustomArray::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= GetCount())
        throw EListError::OutOfBounds(index);
}

// The array keeps ownership. The pointer survives further appends, because the items are allocated
// one by one, but not the replacement, deletion or clearing of its item.
TRpcArrayItem *TRpcCustomArray::GetItem(qsizetype index) const
{
    CheckIndex(index);
    return m_items[size_t(index)].get();
}

// Replaces an existing item and destroys the old one; it cannot extend the array. A null item is
// refused, so that GetItem and the writers can use each entry without a test.
void TRpcCustomArray::SetItem(qsizetype index, std::unique_ptr<TRpcArrayItem> item)
{
    CheckIndex(index);
    if (!item)
        throw std::invalid_argument("TRpcCustomArray::SetItem: no item");
    m_items[size_t(index)] = std::move(item);
}

// The new item has no kind yet and belongs to the array; the Add methods fill it through the
// returned pointer.
TRpcArrayItem *TRpcCustomArray::Append()
{
    m_items.push_back(std::make_unique<TRpcArrayItem>());
    return m_items.back().get();
}

void TRpcCustomArray::AddString(const QString &text)
{
    Append()->SetString(text);
}
void TRpcCustomArray::AddInteger(qint32 value)
{
    Append()->SetInteger(value);
}
void TRpcCustomArray::AddBoolean(bool value)
{
    Append()->SetBoolean(value);
}
void TRpcCustomArray::AddDouble(double value)
{
    Append()->SetDouble(value);
}
void TRpcCustomArray::AddStruct(const IRpcStruct &value)
{
    Append()->SetStruct(value);
}
void TRpcCustomArray::AddArray(const IRpcArray &value)
{
    Append()->SetArray(value);
}
void TRpcCustomArray::AddBase64Text(const QString &text)
{
    Append()->SetBase64Text(text);
}
void TRpcCustomArray::AddBase64(const QByteArray &bytes)
{
    Append()->SetBase64(bytes);
}
void TRpcCustomArray::AddDateTime(const QDateTime &value)
{
    Append()->SetDateTime(value);
}

void TRpcCustomArray::AddBase64FromFile(const QString &path)
{
    // Load first, so a file that cannot be read appends nothing.
    auto item = std::make_unique<TRpcArrayItem>();
    item->LoadBase64FromFile(path);
    m_items.push_back(std::move(item));
}

// The item is appended before the stream is read, unlike in AddBase64FromFile, so the array has
// grown even if reading gives no bytes.
void TRpcCustomArray::AddBase64FromStream(QIODevice &stream)
{
    Append()->LoadBase64FromStream(stream);
}

void TRpcCustomArray::Clear()
{
    m_items.clear();
}

// Items behind the deleted one move down by one, so a loop that deletes while it walks should run
// from the end.
void TRpcCustomArray::Delete(qsizetype index)
{
    CheckIndex(index);
    m_items.erase(m_items.begin() + index);
}

// ---- TRpcArray ------------------------------------------------------------------------------------------

QString TRpcArray::GetXml() const
{
    QString text;
    AppendContainerXml(text, this, nullptr);
    return text;
}

// Adds an item from the text of an answer element. The text is converted before anything is
// appended, so one that does not convert raises and leaves the array unchanged. A string must come
// in readable form, since AddString escapes it; kinds without a case here add nothing.
void TRpcArray::AddRaw(int kind, const QString &text)
{
    switch (kind) {
    case rvDouble:
        AddDouble(ParseXmlRpcDouble(text));
        break;
    case rvInteger:
        AddInteger(ParseXmlRpcInteger(text));
        break;
    case rvString:
        AddString(text);
        break;
    case rvBoolean:
        AddBoolean(ParseXmlRpcBoolean(text));
        break;
    case rvDateTime:
        AddDateTime(ParseIso8601(text));
        break;
    case rvBase64:
        AddBase64Text(text);
        break;
    default:
        break;
    }
}

// ---- TRpcStruct -----------------------------------------------------------------------------------------

TRpcStruct::~TRpcStruct() = default;

void TRpcStruct::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= GetCount())
        throw EListError::OutOfBounds(index);
}

// Linear search in member order, without regard to letter case; the first match wins. With members
// "Title" and "title", both spellings give index 0, and the second is reachable only by its index.
qsizetype TRpcStruct::Find(const QString &key) const
{
    for (size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    return -1;
}

// For callers that need the member to exist: the result can be cast to size_t without a further
// check for -1.
qsizetype TRpcStruct::FindOrThrow(const QString &key) const
{
    const qsizetype index = Find(key);
    if (index < 0)
        throw EXmlRpcError(QStringLiteral("Key [%1] not found").arg(key));
    return index;
}

// Does not look for an existing key, so adding the same key twice keeps both members, and both are
// written.
TRpcStructItem *TRpcStruct::AddMember(const QString &key)
{
    m_members.push_back(Member{key, std::make_unique<TRpcStructItem>()});
    return m_members.back().item.get();
}

// The pairs are in member order. The item pointers are not owned by the list and become invalid
// when their member is replaced or deleted.
TRpcStruct::KeyList TRpcStruct::GetKeyList() const
{
    KeyList keys;
    keys.reserve(m_members.size());
    for (const Member &member : m_members)
        keys.emplace_back(member.key, member.item.get());
    return keys;
}

TRpcStructItem *TRpcStruct::GetItem(qsizetype index) const
{
    CheckIndex(index);
    return m_members[size_t(index)].item.get();
}

void TRpcStruct::SetItem(qsizetype index, std::unique_ptr<TRpcStructItem> item)
{
    CheckIndex(index);
    if (!item)
        throw std::invalid_argument("TRpcStruct::SetItem: no item");
    m_members[size_t(index)].item = std::move(item);
}

TRpcStructItem *TRpcStruct::GetByKey(const QString &key) const
{
    return m_members[size_t(FindOrThrow(key))].item.get();
}

// Replaces the value of an existing member, which keeps its place and the spelling of its key. An
// unknown key raises and is not added.
void TRpcStruct::SetByKey(const QString &key, std::unique_ptr<TRpcStructItem> item)
{
    SetItem(FindOrThrow(key), std::move(item));
}

void TRpcStruct::AddInteger(const QString &key, qint32 value)
{
    AddMember(key)->SetInteger(value);
}
void TRpcStruct::AddString(const QString &key, const QString &text)
{
    AddMember(key)->SetString(text);
}
void TRpcStruct::AddDouble(const QString &key, double value)
{
    AddMember(key)->SetDouble(value);
}
void TRpcStruct::AddBoolean(const QString &key, bool value)
{
    AddMember(key)->SetBoolean(value);
}
void TRpcStruct::AddArray(const QString &key, const IRpcArray &value)
{
    AddMember(key)->SetArray(value);
}
void TRpcStruct::AddStruct(const QString &key, const IRpcStruct &value)
{
    AddMember(key)->SetStruct(value);
}
void TRpcStruct::AddDateTime(const QString &key, const QDateTime &value)
{
    AddMember(key)->SetDateTime(value);
}
void TRpcStruct::AddBase64(const QString &key, const QByteArray &bytes)
{
    AddMember(key)->SetBase64(bytes);
}

void TRpcStruct::AddBase64Text(const QString &key, const QString &text)
{
    AddMember(key)->SetBase64Text(text);
}

void TRpcStruct::AddBase64FromFile(const QString &key, const QString &path)
{
    // Load first, so a file that cannot be read adds no member.
    auto item = std::make_unique<TRpcStructItem>();
    item->LoadBase64FromFile(path);
    m_members.push_back(Member{key, std::move(item)});
}

void TRpcStruct::AddBase64FromStream(const QString &key, QIODevice &stream)
{
    AddMember(key)->LoadBase64FromStream(stream);
}

bool TRpcStruct::KeyExists(const QString &key) const
{
    return Find(key) >= 0;
}

void TRpcStruct::Delete(qsizetype index)
{
    CheckIndex(index);
    m_members.erase(m_members.begin() + index);
}

// Removes the first match only; a second member with the same key then becomes the one that is
// found.
void TRpcStruct::DeleteKey(const QString &key)
{
    Delete(FindOrThrow(key));
}

void TRpcStruct::Clear()
{
    m_members.clear();
}

// Raises for an unknown key and does not return -1; KeyExists is the way to ask without an
// exception.
qsizetype TRpcStruct::IndexOfKey(const QString &key) const
{
    return FindOrThrow(key);
}

QString TRpcStruct::GetXml() const
{
    QString text;
    AppendContainerXml(text, nullptr, this);
    return text;
}

// Follows the rules of TRpcArray::AddRaw: the text is converted first, so a failure adds no
// member, and for a kind without a case here the key will not exist afterwards.
void TRpcStruct::AddRaw(int kind, const QString &key, const QString &text)
{
    switch (kind) {
    case rvDouble:
        AddDouble(key, ParseXmlRpcDouble(text));
        break;
    case rvInteger:
        AddInteger(key, ParseXmlRpcInteger(text));
        break;
    case rvString:
        AddString(key, text);
        break;
    case rvBoolean:
        AddBoolean(key, ParseXmlRpcBoolean(text));
        break;
    case rvDateTime:
        AddDateTime(key, ParseIso8601(text));
        break;
    case rvBase64:
        AddBase64Text(key, text);
        break;
    default:
        break;
    }
}

// ---- TRpcFunction ---------------------------------------------------------------------------------------

void TRpcFunction::AppendParamsXml(QString &text, QStringView closing) const
{
    // Every line of these documents is followed by an empty line. The document is sized first, and
    // string values (entry texts are long) are copied straight into it.
    const QStringView paramsOpen = u"   <params>\r\n\r\n";
    const QStringView paramOpen = u"   <param>\r\n\r\n";
    const QStringView paramClose = u"   </param>\r\n\r\n";
    const QStringView paramsClose = u"   </params>\r\n\r\n";
    const QStringView stringOpen = u"<value><string>";
    const QStringView stringClose = u"</string></value>\r\n\r\n";
    // The first pass collects the texts. Qt shares string data between copies, so the raw string
    // of an item is not duplicated here.
    std::vector<QString> values(m_items.size());
    qsizetype size = text.size() + paramsOpen.size() + paramsClose.size() + closing.size();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TRpcCustomItem &item = *m_items[i];
        if (item.IsString())
            values[i] = item.GetRawString();
        else
            values[i] = ValueEntry(item, QString(), false);
        // Reckons each value as if it had the string tags. Those and the line ends take 36
        // characters, while another kind adds only 4 for its line ends, so the estimate can be too
        // large but never too small, and the appends below need no new allocation.
        size +=
            paramOpen.size() + stringOpen.size() + values[i].size() + stringClose.size() + paramClose.size();
    }
    text.reserve(size);
    text.append(paramsOpen);
    for (size_t i = 0; i < m_items.size(); ++i) {
        text.append(paramOpen);
        // Asks for the kind and not for isNull(), since an empty string may be a null QString and
        // must still be written as an empty string element. Other kinds that give a null text
        // leave an empty param element, which keeps the positions of the later parameters.
        if (m_items[i]->IsString()) {
            text.append(stringOpen).append(values[i]).append(stringClose);
        } else if (!values[i].isNull()) {
            text.append(values[i]);
            text.append(u"\r\n\r\n");
        }
        text.append(paramClose);
    }
    text.append(paramsClose);
    text.append(closing);
}

QString TRpcFunction::GetRequestXml() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n\r\n<methodCall>\r\n\r\n   <methodName>") +
                   m_methodName + QStringLiteral("</methodName>\r\n\r\n");
    AppendParamsXml(text, u"</methodCall>\r\n\r\n");
    return text;
}

// Only a code above 0 makes the answer a fault; with 0 or a negative code the parameters are
// written as a normal answer.
QString TRpcFunction::GetResponseXml() const
{
    if (m_errorCode > 0)
        return GetFaultXml();
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n\r\n<methodResponse>\r\n\r\n");
    AppendParamsXml(text, u"</methodResponse>\r\n\r\n");
    return text;
}

QString TRpcFunction::GetFaultXml() const
{
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<methodResponse>"),
        QStringLiteral("   <fault>"),
        QStringLiteral("      <value>"),
        QStringLiteral("        <struct>"),
        QStringLiteral("            <member>"),
        QStringLiteral("               <name>faultCode</name>"),
        QStringLiteral("               <value><int>") + FormatXmlRpcInteger(m_errorCode) +
            QStringLiteral("</int></value>"),
        QStringLiteral("               </member>"),
        QStringLiteral("            <member>"),
        QStringLiteral("               <name>faultString</name>"),
        QStringLiteral("               <value><string>") + m_errorText + QStringLiteral("</string></value>"),
        QStringLiteral("               </member>"),
        QStringLiteral("            </struct>"),
        QStringLiteral("         </value>"),
        QStringLiteral("      </fault>"),
        QStringLiteral("   </methodResponse>"),
    };
    // Each line gets its own line end here and Join adds a second, so an empty line follows every
    // line as in the other documents.
    QStringList entries;
    for (const QString &line : lines)
        entries << line + CrLf;
    return Join(entries);
}

// Resetting the code also switches GetResponseXml back from the fault to a normal answer.
void TRpcFunction::Clear()
{
    TRpcCustomArray::Clear();
    m_errorCode = 0;
    m_methodName.clear();
}

// Drops the method name and all parameters. Clear has to run first, because it sets the code back
// to 0.
void TRpcFunction::SetError(qint32 code, const QString &message)
{
    Clear();
    m_errorCode = code;
    m_errorText = message;
}
