#pragma once

// Entity escaping of text inside XML documents: the XML-RPC requests and the stored files.

#include <QString>

// Entity escaping of a string value; a pound sign becomes "&amp;pound;" (an HTML entity on the server).
QString EscapeXmlText(const QString &text);
QString UnescapeXmlText(const QString &text);
