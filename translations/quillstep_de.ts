<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Writes a blog entry and posts it to many blogs.</source>
        <translation>Schreibt einen Blog-Eintrag und sendet ihn an viele Blogs.</translation>
    </message>
    <message>
        <source>A draft (.blog file) to open.</source>
        <translation>Ein zu öffnender Entwurf (.blog-Datei).</translation>
    </message>
    <message>
        <source>[draft]</source>
        <translation>[Entwurf]</translation>
    </message>
</context>
<context>
    <name>TCommands</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>A&amp;usschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Bullet Points</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Blocksatz</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Verweis</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Open from Blog...</source>
        <translation>Aus Blog öffnen …</translation>
    </message>
    <message>
        <source>Update Posted Copies...</source>
        <translation>Gesendete Kopien aktualisieren …</translation>
    </message>
    <message>
        <source>Delete Posted Copies...</source>
        <translation>Gesendete Kopien löschen …</translation>
    </message>
    <message>
        <source>Post Again to Failed Blogs</source>
        <translation>Erneut an fehlgeschlagene Blogs senden</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>Verlauf …</translation>
    </message>
    <message>
        <source>Entry Fields</source>
        <translation>Eintragsfelder</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Post and Publish</source>
        <translation>Senden und veröffentlichen</translation>
    </message>
    <message>
        <source>&amp;Blog</source>
        <translation>&amp;Blog</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Überschriften</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Format</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Be&amp;arbeiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
</context>
<context>
    <name>TPreviewPane</name>
    <message>
        <source>Preview as:</source>
        <translation>Vorschau als:</translation>
    </message>
    <message>
        <source>Preview as</source>
        <translation>Vorschau als</translation>
    </message>
    <message>
        <source>The entry as written</source>
        <translation>Der Eintrag, wie er geschrieben ist</translation>
    </message>
    <message>
        <source>the web view module &quot;%1&quot; could not be loaded</source>
        <translation>das Web-Ansichtsmodul „%1“ konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>(looked for in: %1)</source>
        <translation>(gesucht in: %1)</translation>
    </message>
    <message>
        <source>The web preview cannot start: %1; showing a plain preview</source>
        <translation>Die Web-Vorschau kann nicht starten: %1; stattdessen wird eine einfache Vorschau gezeigt</translation>
    </message>
</context>
</TS>
