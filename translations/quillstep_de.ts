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
    <name>EFileError</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>It is not a text file</source>
        <translation>Es ist keine Textdatei</translation>
    </message>
    <message>
        <source>Every name for the copy is taken</source>
        <translation>Jeder Name für die Kopie ist bereits vergeben</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write: %1</source>
        <translation>Schreiben nicht möglich: %1</translation>
    </message>
</context>
<context>
    <name>TAboutPage</name>
    <message>
        <source>Who made Quillstep and what it is built on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAccessibleNames</name>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog buttons</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAccountsPage</name>
    <message>
        <source>Your accounts; choose one to change it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the chosen account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start a new account on the service you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account&apos;s name, as the post dialog and the log show it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name the service knows you by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password of that user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the password in the desktop&apos;s keyring; else it is asked for when needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host name of the service&apos;s XML-RPC endpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port of the endpoint: 443 is reached over https, every other port over http</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path of the endpoint on its host, such as /xmlrpc.php</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service takes the entry&apos;s title as a field of its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text put before the title in this account&apos;s copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text put after the title in this account&apos;s copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the mood goes in this account&apos;s copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text put before the mood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text put after the mood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the music goes in this account&apos;s copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text put before the music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text put after the music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the program talks to the service; MetaWeblog and WordPress also carry categories, tags, an excerpt and a publish date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the account&apos;s fields (OK keeps them too)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAddressBookPage</name>
    <message>
        <source>The friends of your address book; choose one to change it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the chosen friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a friend to the address book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name an &lt;ab-name&gt; tag uses for this friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The friend&apos;s LiveJournal user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The friend&apos;s Modblog user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A web address for the friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep this friend&apos;s fields</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Makes the selected lines a list with bullet points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the selected lines a numbered list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligns the selection to the left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centres the selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligns the selection to the right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Justifies the selection on both sides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the selection a heading of level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserts a link, or makes the selection one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserts a picture from a file or a web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posts the entry as a draft to the blogs you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posts and publishes the entry on the blogs you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligns the selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the selection a heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates and changes the accounts the entry is posted to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The friends that &lt;ab-name&gt; tags name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging, pictures, spell checking, the proxy server and the preview&apos;s style sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the user guide at the page of this window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s name, version and credits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConfiguration</name>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>the proxy</source>
        <translation>den Proxy</translation>
    </message>
    <message>
        <source>account &quot;%1&quot;</source>
        <translation>das Konto „%1“</translation>
    </message>
    <message>
        <source>no keyring</source>
        <translation>kein Schlüsselbund</translation>
    </message>
    <message>
        <source>The password of %1 could not be saved to the keyring: %2</source>
        <translation>Das Passwort für %1 konnte nicht im Schlüsselbund gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The saved password of a deleted account (user %1 at %2) could not be removed from the keyring: %3</source>
        <translation>Das gespeicherte Passwort eines gelöschten Kontos (Benutzer %1 auf %2) konnte nicht aus dem Schlüsselbund entfernt werden: %3</translation>
    </message>
    <message>
        <source>The password of %1 could not be read from the keyring</source>
        <translation>Das Passwort für %1 konnte nicht aus dem Schlüsselbund gelesen werden</translation>
    </message>
    <message>
        <source>The password of %1 could not be read from the keyring: %2</source>
        <translation>Das Passwort für %1 konnte nicht aus dem Schlüsselbund gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TCredentialStore</name>
    <message>
        <source>The keyring module %1 could not be loaded (looked for in: %2)</source>
        <translation>Das Schlüsselbundmodul %1 konnte nicht geladen werden (gesucht in: %2)</translation>
    </message>
    <message>
        <source>The keyring module %1 could not be loaded (%2)</source>
        <translation>Das Schlüsselbundmodul %1 konnte nicht geladen werden (%2)</translation>
    </message>
    <message>
        <source>%1 belongs to another version of the program</source>
        <translation>%1 gehört zu einer anderen Version des Programms</translation>
    </message>
    <message>
        <source>no application event loop</source>
        <translation>keine Ereignisschleife der Anwendung</translation>
    </message>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>der Schlüsselbund hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the keyring cannot be reached</source>
        <translation>der Schlüsselbund ist nicht erreichbar</translation>
    </message>
</context>
<context>
    <name>TEditorComforts</name>
    <message>
        <source>The drafts opened or saved last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No draft has been opened or saved yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEndpointFinder</name>
    <message>
        <source>The blog&apos;s discovery document is not well-formed XML: %1 (line %2, column %3)</source>
        <translation>Das Erkennungsdokument des Blogs ist kein wohlgeformtes XML: %1 (Zeile %2, Spalte %3)</translation>
    </message>
    <message>
        <source>The blog&apos;s discovery document is empty</source>
        <translation>Das Erkennungsdokument des Blogs ist leer</translation>
    </message>
    <message>
        <source>The blog&apos;s discovery document is not an RSD document: its root element is &lt;%1&gt;</source>
        <translation>Das Erkennungsdokument des Blogs ist kein RSD-Dokument: sein Wurzelelement ist &lt;%1&gt;</translation>
    </message>
    <message>
        <source>This blog offers no interface at all</source>
        <translation>Dieser Blog bietet überhaupt keine Schnittstelle an</translation>
    </message>
    <message>
        <source>This blog offers %1 but none of the interfaces the program speaks (Blogger, MetaWeblog, WordPress)</source>
        <translation>Dieser Blog bietet %1 an, aber keine der Schnittstellen, die das Programm spricht (Blogger, MetaWeblog, WordPress)</translation>
    </message>
    <message>
        <source>The %1 interface of this blog has no address an account can use: %2</source>
        <translation>Die Schnittstelle %1 dieses Blogs hat keine Adresse, die ein Konto nutzen kann: %2</translation>
    </message>
    <message>
        <source>Asking %1 what it offers</source>
        <translation>%1 wird nach seinen Schnittstellen gefragt</translation>
    </message>
    <message>
        <source>%1 names port 0, which no server listens on</source>
        <translation>%1 nennt Port 0, auf dem kein Server lauscht</translation>
    </message>
    <message>
        <source>Fetching %1</source>
        <translation>%1 wird abgerufen</translation>
    </message>
    <message>
        <source>The blog&apos;s page %1 could not be fetched: %2</source>
        <translation>Die Seite %1 des Blogs konnte nicht abgerufen werden: %2</translation>
    </message>
    <message>
        <source>The page %1 does not say where the blog&apos;s interfaces are (it has no EditURI link)</source>
        <translation>Die Seite %1 sagt nicht, wo die Schnittstellen des Blogs sind (sie hat keinen EditURI-Verweis)</translation>
    </message>
    <message>
        <source>The blog&apos;s list of interfaces %1 could not be fetched: %2</source>
        <translation>Die Schnittstellenliste %1 des Blogs konnte nicht abgerufen werden: %2</translation>
    </message>
    <message>
        <source>The blog&apos;s list of interfaces %1 could not be read: %2</source>
        <translation>Die Schnittstellenliste %1 des Blogs konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web address the program can use</source>
        <translation>„%1“ ist keine Webadresse, die das Programm verwenden kann</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>der Server hat mit %1 geantwortet</translation>
    </message>
    <message>
        <source>it was redirected to %1</source>
        <translation>sie wurde auf %1 umgeleitet</translation>
    </message>
    <message>
        <source>its answer is not XML-RPC</source>
        <translation>ihre Antwort ist kein XML-RPC</translation>
    </message>
</context>
<context>
    <name>TEntryPage</name>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mood and music</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGeneralOptionsPage</name>
    <message>
        <source>Open draft.blog when the program starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start a new entry once the entry has been posted to every blog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How much the Log Window tab tells while posting: higher numbers tell more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A picture longer than this on a side is offered to be scaled down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The JPEG quality of a scaled copy of a picture (0 to 100)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many calls are made to one server at the same time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dictionary the entry&apos;s words are checked against</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline misspelt words while you type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words of one character are not checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words with a digit in them are not checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apostrophes at the start and end of a word are cut off before it is checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every call goes through this HTTP proxy server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host name of the proxy server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port of the proxy server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The proxy server asks for a user name and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your user name at the proxy server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password at the proxy server, kept in the desktop&apos;s keyring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CSS the Preview tab shows the entry with</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THelpCommands</name>
    <message>
        <source>User Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user guide was not found. It was looked for in:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>User Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the page shown before (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward to the page shown after this one (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide&apos;s contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the guide (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - User Guide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THttpTransport</name>
    <message>
        <source>The call was stopped</source>
        <translation>Der Aufruf wurde abgebrochen</translation>
    </message>
    <message>
        <source>The answer from the server is larger than %1; the call was stopped</source>
        <translation>Die Antwort des Servers ist größer als %1; der Aufruf wurde abgebrochen</translation>
    </message>
    <message>
        <source>The server did not finish its answer within %1 seconds; the call was stopped</source>
        <translation>Der Server hat seine Antwort nicht innerhalb von %1 Sekunden beendet; der Aufruf wurde abgebrochen</translation>
    </message>
    <message>
        <source>Operation too slow: nothing was sent or received for %1 seconds</source>
        <translation>Vorgang zu langsam: %1 Sekunden lang wurde nichts gesendet oder empfangen</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header too large to read (a header line over %1 KB)</source>
        <translation>Die Antwort des Servers hat einen zu großen Kopf (eine Kopfzeile über %1 KB)</translation>
    </message>
    <message>
        <source>The HTTP client could not be created</source>
        <translation>Der HTTP-Client konnte nicht erzeugt werden</translation>
    </message>
    <message>
        <source>The network module %1 could not be loaded (looked for in: %2)</source>
        <translation>Das Netzwerkmodul %1 konnte nicht geladen werden (gesucht in: %2)</translation>
    </message>
    <message>
        <source>The network module %1 could not be loaded (%2)</source>
        <translation>Das Netzwerkmodul %1 konnte nicht geladen werden (%2)</translation>
    </message>
    <message>
        <source>%1 belongs to another version of the program</source>
        <translation>%1 gehört zu einer anderen Version des Programms</translation>
    </message>
</context>
<context>
    <name>TLogPane</name>
    <message>
        <source>Line signs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A cross beside each failure, a tick beside each success</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPostHistory</name>
    <message>
        <source>The post history &quot;%1&quot; could not be opened: %2. Posts are not remembered in this run.</source>
        <translation>Der Sendeverlauf „%1“ konnte nicht geöffnet werden: %2. Sendungen werden in dieser Sitzung nicht gespeichert.</translation>
    </message>
    <message>
        <source>The post history &quot;%1&quot; could not be used: %2. It could not be moved aside: %3. Posts are not remembered in this run.</source>
        <translation>Der Sendeverlauf „%1“ konnte nicht benutzt werden: %2. Er konnte nicht beiseitegelegt werden: %3. Sendungen werden in dieser Sitzung nicht gespeichert.</translation>
    </message>
    <message>
        <source>The post history &quot;%1&quot; could not be used: %2. It was moved to &quot;%3&quot;, but a new post history could not be started: %4. Posts are not remembered in this run.</source>
        <translation>Der Sendeverlauf „%1“ konnte nicht benutzt werden: %2. Er wurde nach „%3“ verschoben, aber ein neuer Sendeverlauf konnte nicht begonnen werden: %4. Sendungen werden in dieser Sitzung nicht gespeichert.</translation>
    </message>
    <message>
        <source>The post history &quot;%1&quot; could not be used: %2. It was moved to &quot;%3&quot; and a new, empty post history was started.</source>
        <translation>Der Sendeverlauf „%1“ konnte nicht benutzt werden: %2. Er wurde nach „%3“ verschoben und ein neuer, leerer Sendeverlauf wurde begonnen.</translation>
    </message>
    <message>
        <source>The post history &quot;%1&quot; could not be written: %2.</source>
        <translation>Der Sendeverlauf „%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>it failed the database check (%1)</source>
        <translation>er hat die Datenbankprüfung nicht bestanden (%1)</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>its schema version %1 is not one the program writes</source>
        <translation>seine Schemaversion %1 ist keine, die das Programm schreibt</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program (schema version %1; this version knows up to %2)</source>
        <translation>er wurde von einer neueren Version des Programms geschrieben (Schemaversion %1; diese Version kennt bis %2)</translation>
    </message>
</context>
<context>
    <name>TPostTargets</name>
    <message>
        <source>Posts and publishes the entry on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posts the entry to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPreviewBeside</name>
    <message>
        <source>Preview Beside the Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the preview beside the editor, following the typing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor and preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview beside the editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPreviewPage</name>
    <message>
        <source>Read more</source>
        <translation>Weiterlesen</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Excerpt</source>
        <translation>Auszug</translation>
    </message>
    <message>
        <source>Publish date</source>
        <translation>Veröffentlichungsdatum</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>excerpt</source>
        <translation>Auszug</translation>
    </message>
    <message>
        <source>publish date</source>
        <translation>Veröffentlichungsdatum</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Not sent to %1: %2</source>
        <translation>Nicht an %1 gesendet: %2</translation>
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
    <message>
        <source>Preview choice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPublishWindow</name>
    <message>
        <source>Run step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPublisher</name>
    <message>
        <source>An error occurred</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>One or more errors occurred, please check the log window for details</source>
        <translation>Ein oder mehrere Fehler sind aufgetreten, Einzelheiten stehen im Protokollfenster</translation>
    </message>
    <message>
        <source>Accounts without a password were skipped, please check the log window</source>
        <translation>Konten ohne Passwort wurden übersprungen, bitte sehen Sie im Protokollfenster nach</translation>
    </message>
    <message>
        <source>Blogs Posted, except to the accounts whose password was not given</source>
        <translation>Blogs gesendet, außer an die Konten, deren Passwort nicht angegeben wurde</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>published</source>
        <translation>veröffentlicht</translation>
    </message>
    <message>
        <source>posted as a draft</source>
        <translation>als Entwurf gesendet</translation>
    </message>
    <message>
        <source>not posted, the post failed</source>
        <translation>nicht gesendet, das Senden ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>not posted: %1</source>
        <translation>nicht gesendet: %1</translation>
    </message>
    <message>
        <source>not posted, no password was given</source>
        <translation>nicht gesendet, kein Passwort angegeben</translation>
    </message>
    <message>
        <source>stopped before its server answered</source>
        <translation>angehalten, bevor sein Server antwortete</translation>
    </message>
    <message>
        <source>not posted, the run was stopped</source>
        <translation>nicht gesendet, der Durchlauf wurde angehalten</translation>
    </message>
    <message>
        <source>its copy updated and published</source>
        <translation>seine Kopie aktualisiert und veröffentlicht</translation>
    </message>
    <message>
        <source>its copy updated as a draft</source>
        <translation>seine Kopie als Entwurf aktualisiert</translation>
    </message>
    <message>
        <source>skipped, it holds this entry already</source>
        <translation>übersprungen, er enthält diesen Eintrag bereits</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>übersprungen: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nothing to post</source>
        <translation>Nichts zu senden</translation>
    </message>
    <message>
        <source>You can not post an empty blog.</source>
        <translation>Ein leerer Eintrag kann nicht gesendet werden.</translation>
    </message>
    <message>
        <source>Editing blog.</source>
        <translation>Eintrag wird bearbeitet.</translation>
    </message>
    <message>
        <source>Stopped while posting to %1; its server had not answered</source>
        <translation>Beim Senden an %1 angehalten; sein Server hatte nicht geantwortet</translation>
    </message>
    <message>
        <source>Stopped: not posted to %1</source>
        <translation>Angehalten: nicht an %1 gesendet</translation>
    </message>
    <message>
        <source>Posting stopped</source>
        <translation>Senden angehalten</translation>
    </message>
    <message>
        <source>Posting was stopped.</source>
        <translation>Das Senden wurde angehalten.</translation>
    </message>
    <message>
        <source>Getting Blogs...</source>
        <translation>Blogs werden abgerufen …</translation>
    </message>
    <message>
        <source>Fetching blogs for: %1</source>
        <translation>Blogs werden abgerufen für: %1</translation>
    </message>
    <message>
        <source>Getting Blogs: %1</source>
        <translation>Blogs werden abgerufen: %1</translation>
    </message>
    <message>
        <source>Exception handling fetch, %1</source>
        <translation>Ausnahme beim Abrufen, %1</translation>
    </message>
    <message>
        <source>Unable to get blogs from %1: </source>
        <translation>Blogs von %1 konnten nicht abgerufen werden: </translation>
    </message>
    <message>
        <source>Retrieved blogs from: %1</source>
        <translation>Blogs abgerufen von: %1</translation>
    </message>
    <message>
        <source>Getting Blogs: %1(%2)</source>
        <translation>Blogs werden abgerufen: %1 (%2)</translation>
    </message>
    <message>
        <source>Getting blogs: %1 of %2 accounts answered</source>
        <translation>Blogs werden abgerufen: %1 von %2 Konten haben geantwortet</translation>
    </message>
    <message>
        <source>Stopped: no blogs fetched from %1</source>
        <translation>Angehalten: keine Blogs abgerufen von %1</translation>
    </message>
    <message>
        <source>Getting blogs stopped</source>
        <translation>Abrufen der Blogs angehalten</translation>
    </message>
    <message>
        <source>Getting the blogs was stopped; nothing was posted.</source>
        <translation>Das Abrufen der Blogs wurde angehalten; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>Blogs loaded.</source>
        <translation>Blogs geladen.</translation>
    </message>
    <message>
        <source>The server refused the last password of this account.
Enter Password</source>
        <translation>Der Server hat das letzte Passwort dieses Kontos abgelehnt.
Passwort eingeben</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>No password given for %1: the account is skipped</source>
        <translation>Kein Passwort für %1 angegeben: das Konto wird übersprungen</translation>
    </message>
    <message>
        <source>Posting %1 of %2: %3</source>
        <translation>Senden %1 von %2: %3</translation>
    </message>
    <message>
        <source>Nothing posted</source>
        <translation>Nichts gesendet</translation>
    </message>
    <message>
        <source>Every chosen blog was skipped, so nothing was posted.</source>
        <translation>Jeder gewählte Blog wurde übersprungen, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Every chosen blog holds this entry already and was skipped, so nothing was posted.</source>
        <translation>Jeder gewählte Blog enthält diesen Eintrag bereits und wurde übersprungen, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Blogs Posted</source>
        <translation>Blogs gesendet</translation>
    </message>
    <message>
        <source>The blog holds this entry already and was skipped, so nothing was posted.</source>
        <translation>Der Blog enthält diesen Eintrag bereits und wurde übersprungen, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The blog cannot take the entry&apos;s pictures and was left out, so nothing was posted.</source>
        <translation>Der Blog kann die Bilder des Eintrags nicht aufnehmen und wurde ausgelassen, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Posting 1 of 1: %1</source>
        <translation>Senden 1 von 1: %1</translation>
    </message>
    <message>
        <source>Blog Posted</source>
        <translation>Blog gesendet</translation>
    </message>
    <message>
        <source>Posting to: %1</source>
        <translation>Senden an: %1</translation>
    </message>
    <message>
        <source>Unable to post to blog: %1 in account: %2</source>
        <translation>Senden an Blog nicht möglich: %1 im Konto: %2</translation>
    </message>
    <message>
        <source>Posted to %1 in %2 with result %3</source>
        <translation>An %1 in %2 gesendet, Ergebnis %3</translation>
    </message>
    <message>
        <source>Posted to: %1 with result %2</source>
        <translation>Gesendet an: %1, Ergebnis %2</translation>
    </message>
    <message>
        <source>Errors occurred, please check the log window</source>
        <translation>Fehler sind aufgetreten, bitte sehen Sie im Protokollfenster nach</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Copies Updated</source>
        <translation>Kopien aktualisiert</translation>
    </message>
    <message>
        <source>Copies Updated, except at the accounts whose password was not given</source>
        <translation>Kopien aktualisiert, außer bei den Konten, deren Passwort nicht angegeben wurde</translation>
    </message>
    <message>
        <source>updated</source>
        <translation>aktualisiert</translation>
    </message>
    <message>
        <source>not updated, the update failed</source>
        <translation>nicht aktualisiert, das Aktualisieren ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>not updated: %1</source>
        <translation>nicht aktualisiert: %1</translation>
    </message>
    <message>
        <source>not updated, no password was given</source>
        <translation>nicht aktualisiert, kein Passwort angegeben</translation>
    </message>
    <message>
        <source>not updated, the run was stopped</source>
        <translation>nicht aktualisiert, der Durchlauf wurde angehalten</translation>
    </message>
    <message>
        <source>No copy chosen: nothing was updated</source>
        <translation>Keine Kopie gewählt: nichts wurde aktualisiert</translation>
    </message>
    <message>
        <source>Updating %1 of %2: %3</source>
        <translation>Aktualisieren %1 von %2: %3</translation>
    </message>
    <message>
        <source>Updating: %1</source>
        <translation>Aktualisieren: %1</translation>
    </message>
    <message>
        <source>Updated %1 in %2</source>
        <translation>%1 in %2 aktualisiert</translation>
    </message>
    <message>
        <source>Updated: %1</source>
        <translation>Aktualisiert: %1</translation>
    </message>
    <message>
        <source>Unable to update blog: %1 in account: %2</source>
        <translation>Aktualisieren im Blog nicht möglich: %1 im Konto: %2</translation>
    </message>
    <message>
        <source>Unable to update %1: %2</source>
        <translation>%1 kann nicht aktualisiert werden: %2</translation>
    </message>
    <message>
        <source>Stopped while updating %1; its server had not answered</source>
        <translation>Beim Aktualisieren von %1 angehalten; sein Server hatte nicht geantwortet</translation>
    </message>
    <message>
        <source>Stopped: not updated %1</source>
        <translation>Angehalten: %1 nicht aktualisiert</translation>
    </message>
    <message>
        <source>Updating stopped</source>
        <translation>Aktualisieren angehalten</translation>
    </message>
    <message>
        <source>Updating was stopped.</source>
        <translation>Das Aktualisieren wurde angehalten.</translation>
    </message>
    <message>
        <source>The post history could not be written: %1</source>
        <translation>Der Sendeverlauf konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Copies Deleted</source>
        <translation>Kopien gelöscht</translation>
    </message>
    <message>
        <source>Copies Deleted, except at the accounts whose password was not given</source>
        <translation>Kopien gelöscht, außer bei den Konten, deren Passwort nicht angegeben wurde</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>not deleted, the delete failed</source>
        <translation>nicht gelöscht, das Löschen ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>not deleted: %1</source>
        <translation>nicht gelöscht: %1</translation>
    </message>
    <message>
        <source>not deleted, no password was given</source>
        <translation>nicht gelöscht, kein Passwort angegeben</translation>
    </message>
    <message>
        <source>not deleted, the run was stopped</source>
        <translation>nicht gelöscht, der Durchlauf wurde angehalten</translation>
    </message>
    <message>
        <source>No copy chosen: nothing was deleted</source>
        <translation>Keine Kopie gewählt: nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>Deleting %1 of %2: %3</source>
        <translation>Löschen %1 von %2: %3</translation>
    </message>
    <message>
        <source>Deleting: %1</source>
        <translation>Löschen: %1</translation>
    </message>
    <message>
        <source>Deleted %1 in %2</source>
        <translation>%1 in %2 gelöscht</translation>
    </message>
    <message>
        <source>Deleted: %1</source>
        <translation>Gelöscht: %1</translation>
    </message>
    <message>
        <source>Unable to delete blog: %1 in account: %2</source>
        <translation>Löschen im Blog nicht möglich: %1 im Konto: %2</translation>
    </message>
    <message>
        <source>Unable to delete %1: %2</source>
        <translation>%1 kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>Stopped while deleting %1; its server had not answered</source>
        <translation>Beim Löschen von %1 angehalten; sein Server hatte nicht geantwortet</translation>
    </message>
    <message>
        <source>Stopped: not deleted %1</source>
        <translation>Angehalten: %1 nicht gelöscht</translation>
    </message>
    <message>
        <source>Deleting stopped</source>
        <translation>Löschen angehalten</translation>
    </message>
    <message>
        <source>Deleting was stopped.</source>
        <translation>Das Löschen wurde angehalten.</translation>
    </message>
    <message>
        <source>Not posted again to %1 in %2: the account no longer exists</source>
        <translation>Nicht erneut an %1 in %2 gesendet: das Konto gibt es nicht mehr</translation>
    </message>
    <message>
        <source>Not posted again to %1 in %2: the blog no longer exists</source>
        <translation>Nicht erneut an %1 in %2 gesendet: den Blog gibt es nicht mehr</translation>
    </message>
    <message>
        <source>No blog chosen: nothing was posted</source>
        <translation>Kein Blog gewählt: nichts wurde gesendet</translation>
    </message>
    <message>
        <source>None of the failed blogs exists any more, so nothing was posted.</source>
        <translation>Keinen der fehlgeschlagenen Blogs gibt es noch, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The recent posts of %1 could not be read: %2</source>
        <translation>Die letzten Beiträge von %1 konnten nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>its account speaks the Blogger interface, which lists no posts with their fields</source>
        <translation>sein Konto nutzt die Blogger-Schnittstelle, die keine Beiträge mit ihren Feldern auflistet</translation>
    </message>
    <message>
        <source>Reading the recent posts of %1</source>
        <translation>Die letzten Beiträge von %1 werden gelesen</translation>
    </message>
    <message>
        <source>the server answered %1 instead of a list of posts</source>
        <translation>der Server antwortete %1 statt einer Liste von Beiträgen</translation>
    </message>
    <message>
        <source>getting the blogs was stopped</source>
        <translation>das Abrufen der Blogs wurde angehalten</translation>
    </message>
    <message>
        <source>its list of blogs could not be read</source>
        <translation>seine Liste der Blogs konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>No blog was chosen, so nothing was posted.</source>
        <translation>Es wurde kein Blog gewählt, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The categories of %1 could not be read, it gets none: %2</source>
        <translation>Die Kategorien von %1 konnten nicht gelesen werden, der Eintrag erhält dort keine: %2</translation>
    </message>
    <message>
        <source>Categories left out at %1, which has none of these names: %2</source>
        <translation>Kategorien bei %1 ausgelassen, dort gibt es keine mit diesen Namen: %2</translation>
    </message>
    <message>
        <source>Left out, they cannot take pictures: %1</source>
        <translation>Ausgelassen, da sie keine Bilder aufnehmen können: %1</translation>
    </message>
    <message>
        <source>Posting to %1 without its pictures</source>
        <translation>Senden an %1 ohne seine Bilder</translation>
    </message>
    <message>
        <source>Unable to upload picture: %1 to blog: %2</source>
        <translation>Bild kann nicht hochgeladen werden: %1 an Blog: %2</translation>
    </message>
    <message>
        <source>%1; %2 keeps the picture it holds: %3</source>
        <translation>%1; %2 behält sein vorhandenes Bild: %3</translation>
    </message>
    <message>
        <source>Uploading picture: %1 to %2</source>
        <translation>Bild wird hochgeladen: %1 an %2</translation>
    </message>
    <message>
        <source>Uploaded picture: %1 to %2 as %3</source>
        <translation>Bild hochgeladen: %1 an %2 als %3</translation>
    </message>
    <message>
        <source>the call was stopped</source>
        <translation>der Aufruf wurde angehalten</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>die Antwort des Servers konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the server refused the user name or password</source>
        <translation>der Server hat Benutzername oder Passwort abgelehnt</translation>
    </message>
    <message>
        <source>no password was given</source>
        <translation>kein Passwort angegeben</translation>
    </message>
    <message>
        <source>the run was stopped</source>
        <translation>der Durchlauf wurde angehalten</translation>
    </message>
    <message>
        <source>it cannot take pictures: Blogger interface</source>
        <translation>er kann keine Bilder aufnehmen: Blogger-Schnittstelle</translation>
    </message>
    <message>
        <source>a struct of 1 member</source>
        <translation>eine Struktur mit 1 Element</translation>
    </message>
    <message>
        <source>a struct of %1 members</source>
        <translation>eine Struktur mit %1 Elementen</translation>
    </message>
    <message>
        <source>an array of 1 value</source>
        <translation>ein Array mit 1 Wert</translation>
    </message>
    <message>
        <source>an array of %1 values</source>
        <translation>ein Array mit %1 Werten</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>kein Wert</translation>
    </message>
    <message>
        <source>could not connect to %1:%2</source>
        <translation>keine Verbindung zu %1:%2 möglich</translation>
    </message>
    <message>
        <source>could not find the server %1</source>
        <translation>der Server %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>no connection within %1 seconds</source>
        <translation>keine Verbindung innerhalb von %1 Sekunden</translation>
    </message>
    <message>
        <source>no answer within %1 seconds</source>
        <translation>keine Antwort innerhalb von %1 Sekunden</translation>
    </message>
    <message>
        <source>no complete answer within %1 seconds</source>
        <translation>keine vollständige Antwort innerhalb von %1 Sekunden</translation>
    </message>
    <message>
        <source>the answer was larger than %1</source>
        <translation>die Antwort war größer als %1</translation>
    </message>
    <message>
        <source>the server&apos;s certificate was not accepted (%1)</source>
        <translation>das Zertifikat des Servers wurde nicht akzeptiert (%1)</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>the server answered HTTP %1</source>
        <translation>der Server hat mit HTTP %1 geantwortet</translation>
    </message>
    <message>
        <source>the server sent the call on to %1, which is not the blog&apos;s address</source>
        <translation>der Server hat den Aufruf an %1 weitergeleitet, das nicht die Adresse des Blogs ist</translation>
    </message>
    <message>
        <source>the server&apos;s answer was empty</source>
        <translation>die Antwort des Servers war leer</translation>
    </message>
    <message>
        <source>the server&apos;s answer was not an XML-RPC answer</source>
        <translation>die Antwort des Servers war keine XML-RPC-Antwort</translation>
    </message>
    <message>
        <source>the call failed</source>
        <translation>der Aufruf ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the call failed: %1</source>
        <translation>der Aufruf ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the server answered with fault %1 and no text</source>
        <translation>der Server hat mit Fehler %1 ohne Text geantwortet</translation>
    </message>
    <message>
        <source>the server said &quot;%1&quot;</source>
        <translation>der Server meldete „%1“</translation>
    </message>
    <message>
        <source>the post failed</source>
        <translation>das Veröffentlichen ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the server answered %1 instead of a post id</source>
        <translation>der Server hat statt einer Beitragskennung geantwortet: %1</translation>
    </message>
    <message>
        <source>the server answered %1 instead of a list of categories</source>
        <translation>der Server hat statt einer Liste von Kategorien geantwortet: %1</translation>
    </message>
    <message>
        <source>the server answered %1 instead of true</source>
        <translation>der Server hat statt true geantwortet: %1</translation>
    </message>
    <message>
        <source>the server answered %1 instead of the picture&apos;s address</source>
        <translation>der Server hat statt der Adresse des Bildes geantwortet: %1</translation>
    </message>
    <message>
        <source>the account %1 no longer exists</source>
        <translation>das Konto %1 gibt es nicht mehr</translation>
    </message>
    <message>
        <source>the picture file %1 does not exist</source>
        <translation>die Bilddatei %1 existiert nicht</translation>
    </message>
    <message>
        <source>the picture file %1 cannot be read: %2</source>
        <translation>die Bilddatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the picture %1 was not uploaded: %2</source>
        <translation>das Bild %1 wurde nicht hochgeladen: %2</translation>
    </message>
    <message>
        <source>the blog takes no pictures</source>
        <translation>das Blog nimmt keine Bilder an</translation>
    </message>
    <message>
        <source>the server answered false</source>
        <translation>der Server hat mit false geantwortet</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TRpcCaller</name>
    <message>
        <source>The server answered a fault without a code or text</source>
        <translation>Der Server hat einen Fehler ohne Code und Text gemeldet</translation>
    </message>
    <message>
        <source>The xml-rpc server returned a empty response</source>
        <translation>Der XML-RPC-Server hat eine leere Antwort geliefert</translation>
    </message>
    <message>
        <source>Invalid payload received from xml-rpc server</source>
        <translation>Ungültige Daten vom XML-RPC-Server empfangen</translation>
    </message>
    <message>
        <source>Invalid xml-rpc answer: unsupported encoding %1</source>
        <translation>Ungültige XML-RPC-Antwort: nicht unterstützte Kodierung %1</translation>
    </message>
    <message>
        <source>Invalid xml-rpc answer: text not in its declared encoding %1</source>
        <translation>Ungültige XML-RPC-Antwort: Text nicht in der angegebenen Kodierung %1</translation>
    </message>
    <message>
        <source>Invalid xml-rpc answer: %1 (line %2, column %3)</source>
        <translation>Ungültige XML-RPC-Antwort: %1 (Zeile %2, Spalte %3)</translation>
    </message>
    <message>
        <source>Redirected to %1, which is not the blog&apos;s address</source>
        <translation>Umgeleitet auf %1, das nicht die Adresse des Blogs ist</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid boolean value</source>
        <translation>„%1“ ist kein gültiger Wahrheitswert</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Ungültige Uhrzeit</translation>
    </message>
    <message>
        <source>Key [%1] not found</source>
        <translation>Schlüssel [%1] nicht gefunden</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>Item is not a string type</source>
        <translation>Element ist keine Zeichenkette</translation>
    </message>
    <message>
        <source>Item is not a integer type</source>
        <translation>Element ist keine Ganzzahl</translation>
    </message>
    <message>
        <source>Item is not a double type</source>
        <translation>Element ist keine Gleitkommazahl</translation>
    </message>
    <message>
        <source>Item is not a boolean type</source>
        <translation>Element ist kein Wahrheitswert</translation>
    </message>
    <message>
        <source>Item is not a date type</source>
        <translation>Element ist kein Datum</translation>
    </message>
    <message>
        <source>Item is not a base64 type</source>
        <translation>Element ist kein Base64-Wert</translation>
    </message>
    <message>
        <source>Item is not a array type</source>
        <translation>Element ist kein Array</translation>
    </message>
    <message>
        <source>Item is not a struct type</source>
        <translation>Element ist keine Struktur</translation>
    </message>
    <message>
        <source>Item is not an error type</source>
        <translation>Element ist kein Fehler</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Quillstep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write one blog entry and post it to all your blogs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written by the Quillstep developers.
Built on Qt, QScintilla, libcurl, QtKeychain and Hunspell.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Keep the changes and write the settings (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close without keeping the changes (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The accounts the entry is posted to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The friends &lt;ab-name&gt; tags name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging, pictures, spell checking, the proxy server and the style sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s version and credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmQuillstep</name>
    <message>
        <source>Status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window size grip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
