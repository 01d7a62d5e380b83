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
    <name>NowPlaying</name>
    <message>
        <source>No media player is running</source>
        <translation>Es läuft kein Medienspieler</translation>
    </message>
    <message>
        <source>The media player is not playing</source>
        <translation>Der Medienspieler spielt gerade nichts ab</translation>
    </message>
</context>
<context>
    <name>PictureInsert</name>
    <message>
        <source>The picture &quot;%1&quot; is %2 x %3 pixels. Scale it down to %4 pixels on its longest side? A scaled copy is made; the picture itself stays as it is.</source>
        <translation>Das Bild „%1“ ist %2 x %3 Pixel groß. Soll es an seiner längsten Seite auf %4 Pixel verkleinert werden? Es wird eine verkleinerte Kopie angelegt; das Bild selbst bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg);;All Files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The picture cannot be written as JPEG.</source>
        <translation>Das Bild kann nicht als JPEG geschrieben werden.</translation>
    </message>
    <message>
        <source>The picture cannot be written as PNG.</source>
        <translation>Das Bild kann nicht als PNG geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>StoredFileNotices</name>
    <message>
        <source>

%1 is left as it is and is not written in this run, so changes to %2 made in this run are not saved.</source>
        <translation>

%1 bleibt, wie sie ist, und wird in dieser Sitzung nicht geschrieben; Änderungen an %2 aus dieser Sitzung werden daher nicht gespeichert.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read to its end:
%2

The settings and accounts read before that point are used.</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht bis zum Ende gelesen werden:
%2

Die bis dahin gelesenen Einstellungen und Konten werden verwendet.</translation>
    </message>
    <message>
        <source> The original file was kept as &quot;%1&quot;; the settings file is written anew when the program ends.</source>
        <translation> Die ursprüngliche Datei wurde als „%1“ aufbewahrt; die Einstellungsdatei wird beim Beenden des Programms neu geschrieben.</translation>
    </message>
    <message>
        <source>

A copy of the original could not be made:
%1</source>
        <translation>

Von der ursprünglichen Datei konnte keine Kopie angelegt werden:
%1</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot;</source>
        <translation>Die Einstellungsdatei „%1“</translation>
    </message>
    <message>
        <source>the settings and accounts</source>
        <translation>den Einstellungen und Konten</translation>
    </message>
</context>
<context>
    <name>TAboutPage</name>
    <message>
        <source>One entry, every blog.</source>
        <translation>Ein Eintrag, jeder Blog.</translation>
    </message>
    <message>
        <source>Written by the Quillstep developers</source>
        <translation>Geschrieben von den Entwicklern von Quillstep</translation>
    </message>
    <message>
        <source>Built on</source>
        <translation>Gebaut mit</translation>
    </message>
    <message>
        <source>Thank you for blogging with Quillstep!</source>
        <translation>Danke, dass Sie mit Quillstep bloggen!</translation>
    </message>
    <message>
        <source>Quillstep: one entry, every blog</source>
        <translation>Quillstep: ein Eintrag, jeder Blog</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Quillstep Home Page</source>
        <translation>Quillstep-Webseite</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Who made Quillstep and what it is built on</source>
        <translation>Wer Quillstep gemacht hat und womit es gebaut ist</translation>
    </message>
    <message>
        <source>Credits  </source>
        <translation>Mitwirkende  </translation>
    </message>
</context>
<context>
    <name>TAccessibleNames</name>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Dialog buttons</source>
        <translation>Knöpfe des Dialogs</translation>
    </message>
</context>
<context>
    <name>TAccountsPage</name>
    <message>
        <source>None</source>
        <translation>Nirgends</translation>
    </message>
    <message>
        <source>In the Title</source>
        <translation>Im Titel</translation>
    </message>
    <message>
        <source>In the Body</source>
        <translation>Im Text</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>(choose a service)</source>
        <translation>(Dienst wählen)</translation>
    </message>
    <message>
        <source>Sa&amp;ve Password</source>
        <translation>Passwort spei&amp;chern</translation>
    </message>
    <message>
        <source>Tit&amp;le Support</source>
        <translation>&amp;Titel unterstützt</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Find from Address</source>
        <translation>Aus Adresse &amp;ermitteln</translation>
    </message>
    <message>
        <source>Fill in host, port and path from the blog&apos;s web address</source>
        <translation>Host, Port und Pfad aus der Webadresse des Blogs ermitteln</translation>
    </message>
    <message>
        <source>Ch&amp;eck</source>
        <translation>Prü&amp;fen</translation>
    </message>
    <message>
        <source>Ask the endpoint which interfaces it offers</source>
        <translation>Den Endpunkt fragen, welche Schnittstellen er anbietet</translation>
    </message>
    <message>
        <source>Title Prefix</source>
        <translation>Präfix des Titels</translation>
    </message>
    <message>
        <source>Title Suffix</source>
        <translation>Suffix des Titels</translation>
    </message>
    <message>
        <source>Mood Prefix</source>
        <translation>Präfix der Stimmung</translation>
    </message>
    <message>
        <source>Mood Suffix</source>
        <translation>Suffix der Stimmung</translation>
    </message>
    <message>
        <source>Music Prefix</source>
        <translation>Präfix der Musik</translation>
    </message>
    <message>
        <source>Music Suffix</source>
        <translation>Suffix der Musik</translation>
    </message>
    <message>
        <source>Your accounts; choose one to change it</source>
        <translation>Ihre Konten; wählen Sie eines, um es zu ändern</translation>
    </message>
    <message>
        <source>Delete the chosen account</source>
        <translation>Das gewählte Konto löschen</translation>
    </message>
    <message>
        <source>Start a new account on the service you choose</source>
        <translation>Ein neues Konto bei dem gewählten Dienst anlegen</translation>
    </message>
    <message>
        <source>The account&apos;s name, as the post dialog and the log show it</source>
        <translation>Der Name des Kontos, wie ihn der Sendedialog und das Protokoll zeigen</translation>
    </message>
    <message>
        <source>The user name the service knows you by</source>
        <translation>Der Benutzername, unter dem der Dienst Sie kennt</translation>
    </message>
    <message>
        <source>The password of that user name</source>
        <translation>Das Passwort zu diesem Benutzernamen</translation>
    </message>
    <message>
        <source>Keep the password in the desktop&apos;s keyring; else it is asked for when needed</source>
        <translation>Das Passwort im Schlüsselbund der Arbeitsumgebung aufbewahren; sonst wird bei Bedarf danach gefragt</translation>
    </message>
    <message>
        <source>The host name of the service&apos;s XML-RPC endpoint</source>
        <translation>Der Hostname des XML-RPC-Endpunkts des Dienstes</translation>
    </message>
    <message>
        <source>The port of the endpoint: 443 is reached over https, every other port over http</source>
        <translation>Der Port des Endpunkts: 443 wird über https erreicht, jeder andere Port über http</translation>
    </message>
    <message>
        <source>The path of the endpoint on its host, such as /xmlrpc.php</source>
        <translation>Der Pfad des Endpunkts auf seinem Host, etwa /xmlrpc.php</translation>
    </message>
    <message>
        <source>The service takes the entry&apos;s title as a field of its own</source>
        <translation>Der Dienst nimmt den Titel des Eintrags als eigenes Feld entgegen</translation>
    </message>
    <message>
        <source>Text put before the title in this account&apos;s copies</source>
        <translation>Text vor dem Titel in den Kopien dieses Kontos</translation>
    </message>
    <message>
        <source>Text put after the title in this account&apos;s copies</source>
        <translation>Text nach dem Titel in den Kopien dieses Kontos</translation>
    </message>
    <message>
        <source>Where the mood goes in this account&apos;s copies</source>
        <translation>Wo die Stimmung in den Kopien dieses Kontos steht</translation>
    </message>
    <message>
        <source>Text put before the mood</source>
        <translation>Text vor der Stimmung</translation>
    </message>
    <message>
        <source>Text put after the mood</source>
        <translation>Text nach der Stimmung</translation>
    </message>
    <message>
        <source>Where the music goes in this account&apos;s copies</source>
        <translation>Wo die Musik in den Kopien dieses Kontos steht</translation>
    </message>
    <message>
        <source>Text put before the music</source>
        <translation>Text vor der Musik</translation>
    </message>
    <message>
        <source>Text put after the music</source>
        <translation>Text nach der Musik</translation>
    </message>
    <message>
        <source>How the program talks to the service; MetaWeblog and WordPress also carry categories, tags, an excerpt and a publish date</source>
        <translation>Wie das Programm mit dem Dienst spricht; MetaWeblog und WordPress übertragen auch Kategorien, Schlagwörter, einen Auszug und ein Veröffentlichungsdatum</translation>
    </message>
    <message>
        <source>Keep the account&apos;s fields (OK keeps them too)</source>
        <translation>Die Felder des Kontos übernehmen (OK übernimmt sie auch)</translation>
    </message>
    <message>
        <source>Account Details</source>
        <translation>Kontodaten</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Use&amp;rname</source>
        <translation>&amp;Benutzername</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>Pass&amp;wort</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <translation>&amp;Host</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>P&amp;ath</source>
        <translation>Pfa&amp;d</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>&amp;Mood</source>
        <translation>Sti&amp;mmung</translation>
    </message>
    <message>
        <source>M&amp;usic</source>
        <translation>M&amp;usik</translation>
    </message>
    <message>
        <source>&amp;Interface</source>
        <translation>Schn&amp;ittstelle</translation>
    </message>
    <message>
        <source>Crea&amp;te New Account:</source>
        <translation>Neues &amp;Konto anlegen:</translation>
    </message>
    <message>
        <source>Missing data</source>
        <translation>Fehlende Angaben</translation>
    </message>
    <message>
        <source>You must specify an account name</source>
        <translation>Sie müssen einen Kontonamen angeben</translation>
    </message>
    <message>
        <source>You must specify a host name</source>
        <translation>Sie müssen einen Hostnamen angeben</translation>
    </message>
    <message>
        <source>You must specify a path</source>
        <translation>Sie müssen einen Pfad angeben</translation>
    </message>
    <message>
        <source>You must specify a valid port number</source>
        <translation>Sie müssen eine gültige Portnummer angeben</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>Löschen des Kontos bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this account?</source>
        <translation>Möchten Sie dieses Konto wirklich löschen?</translation>
    </message>
    <message>
        <source>Find from Address</source>
        <translation>Aus Adresse ermitteln</translation>
    </message>
    <message>
        <source>The blog&apos;s web address:</source>
        <translation>Die Webadresse des Blogs:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>The blog&apos;s %5 interface is at %1://%2:%3%4, which an account cannot reach: it uses https on port 443 and http on every other port.</source>
        <translation>Die %5-Schnittstelle des Blogs liegt unter %1://%2:%3%4, was ein Konto nicht erreichen kann: Es verwendet https auf Port 443 und http auf jedem anderen Port.</translation>
    </message>
    <message>
        <source>Found the %1 interface; Save keeps it</source>
        <translation>Die %1-Schnittstelle wurde gefunden; Speichern übernimmt sie</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Host, port and path must be filled in before the endpoint can be asked</source>
        <translation>Host, Port und Pfad müssen ausgefüllt sein, bevor der Endpunkt gefragt werden kann</translation>
    </message>
    <message>
        <source>%1 does not answer as an XML-RPC endpoint: %2</source>
        <translation>%1 antwortet nicht als XML-RPC-Endpunkt: %2</translation>
    </message>
    <message>
        <source>%1 answers XML-RPC but does not list its methods, so which interfaces it offers is not known. This account uses the %2 interface.</source>
        <translation>%1 antwortet über XML-RPC, nennt aber seine Methoden nicht; welche Schnittstellen er anbietet, ist daher unbekannt. Dieses Konto verwendet die %2-Schnittstelle.</translation>
    </message>
    <message>
        <source>%1 offers none of the interfaces the program speaks (Blogger, MetaWeblog, WordPress).</source>
        <translation>%1 bietet keine der Schnittstellen an, die das Programm spricht (Blogger, MetaWeblog, WordPress).</translation>
    </message>
    <message>
        <source>%1 offers the %2 interface.</source>
        <translation>%1 bietet die Schnittstelle %2 an.</translation>
    </message>
    <message>
        <source>%1 offers the %2 interfaces.</source>
        <translation>%1 bietet die Schnittstellen %2 an.</translation>
    </message>
    <message>
        <source>This account uses the %1 interface.</source>
        <translation>Dieses Konto verwendet die %1-Schnittstelle.</translation>
    </message>
    <message>
        <source> Switch it to the %1 interface?</source>
        <translation> Soll es auf die %1-Schnittstelle umgestellt werden?</translation>
    </message>
</context>
<context>
    <name>TAddressBookPage</name>
    <message>
        <source>The address book allows you to map names
to any combination of their LiveJournal
account, Modblog account or a URL.

Posting is intelligent, so &lt;lj user&gt; tags will be
used on LiveJournal and a link to the
LiveJournal account generated on other sites
and so on.

Insert &lt;ab-myfriend&gt; to map a link in a blog
entry to myfriend&apos;s accounts.</source>
        <translation>Im Adressbuch ordnen Sie Namen eine beliebige
Kombination aus LiveJournal-Konto,
Modblog-Konto oder URL zu.

Das Senden passt sich an: Auf LiveJournal
werden &lt;lj user&gt;-Tags verwendet, auf anderen
Seiten ein Verweis auf das LiveJournal-Konto
und so weiter.

Fügen Sie &lt;ab-meinfreund&gt; ein, um in einem
Eintrag auf die Konten von meinfreund zu verweisen.</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>The friends of your address book; choose one to change it</source>
        <translation>Die Freunde in Ihrem Adressbuch; wählen Sie einen, um ihn zu ändern</translation>
    </message>
    <message>
        <source>Delete the chosen friend</source>
        <translation>Den gewählten Freund löschen</translation>
    </message>
    <message>
        <source>Add a friend to the address book</source>
        <translation>Einen Freund zum Adressbuch hinzufügen</translation>
    </message>
    <message>
        <source>The name an &lt;ab-name&gt; tag uses for this friend</source>
        <translation>Der Name, den ein &lt;ab-name&gt;-Tag für diesen Freund verwendet</translation>
    </message>
    <message>
        <source>The friend&apos;s LiveJournal user name</source>
        <translation>Der LiveJournal-Benutzername des Freundes</translation>
    </message>
    <message>
        <source>The friend&apos;s Modblog user name</source>
        <translation>Der Modblog-Benutzername des Freundes</translation>
    </message>
    <message>
        <source>A web address for the friend</source>
        <translation>Eine Webadresse des Freundes</translation>
    </message>
    <message>
        <source>Keep this friend&apos;s fields</source>
        <translation>Die Felder dieses Freundes übernehmen</translation>
    </message>
    <message>
        <source>Address Book Entry  </source>
        <translation>Adressbucheintrag  </translation>
    </message>
    <message>
        <source>N&amp;ame</source>
        <translation>Nam&amp;e</translation>
    </message>
    <message>
        <source>&amp;LiveJournal</source>
        <translation>L&amp;iveJournal</translation>
    </message>
    <message>
        <source>&amp;Modblog</source>
        <translation>&amp;Modblog</translation>
    </message>
    <message>
        <source>&amp;URL</source>
        <translation>&amp;URL</translation>
    </message>
    <message>
        <source>New User</source>
        <translation>Neuer Benutzer</translation>
    </message>
</context>
<context>
    <name>TBlogEditor</name>
    <message>
        <source>Enter your blog here.</source>
        <translation>Schreiben Sie hier Ihren Blogeintrag.</translation>
    </message>
    <message>
        <source>Blog</source>
        <translation>Blog</translation>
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
        <translation>Macht die ausgewählten Zeilen zu einer Aufzählung</translation>
    </message>
    <message>
        <source>Makes the selected lines a numbered list</source>
        <translation>Macht die ausgewählten Zeilen zu einer nummerierten Liste</translation>
    </message>
    <message>
        <source>Aligns the selection to the left</source>
        <translation>Richtet die Auswahl linksbündig aus</translation>
    </message>
    <message>
        <source>Centres the selection</source>
        <translation>Zentriert die Auswahl</translation>
    </message>
    <message>
        <source>Aligns the selection to the right</source>
        <translation>Richtet die Auswahl rechtsbündig aus</translation>
    </message>
    <message>
        <source>Justifies the selection on both sides</source>
        <translation>Setzt die Auswahl im Blocksatz</translation>
    </message>
    <message>
        <source>Makes the selection a heading of level %1</source>
        <translation>Macht die Auswahl zu einer Überschrift der Ebene %1</translation>
    </message>
    <message>
        <source>Inserts a link, or makes the selection one</source>
        <translation>Fügt einen Verweis ein oder macht die Auswahl zu einem</translation>
    </message>
    <message>
        <source>Inserts a picture from a file or a web address</source>
        <translation>Fügt ein Bild aus einer Datei oder von einer Webadresse ein</translation>
    </message>
    <message>
        <source>Posts the entry as a draft to the blogs you choose</source>
        <translation>Sendet den Eintrag als Entwurf an die gewählten Blogs</translation>
    </message>
    <message>
        <source>Posts and publishes the entry on the blogs you choose</source>
        <translation>Sendet den Eintrag an die gewählten Blogs und veröffentlicht ihn dort</translation>
    </message>
    <message>
        <source>Aligns the selection</source>
        <translation>Richtet die Auswahl aus</translation>
    </message>
    <message>
        <source>Makes the selection a heading</source>
        <translation>Macht die Auswahl zu einer Überschrift</translation>
    </message>
    <message>
        <source>Creates and changes the accounts the entry is posted to</source>
        <translation>Legt die Konten an, an die der Eintrag gesendet wird, und ändert sie</translation>
    </message>
    <message>
        <source>The friends that &lt;ab-name&gt; tags name</source>
        <translation>Die Freunde, die &lt;ab-name&gt;-Tags nennen</translation>
    </message>
    <message>
        <source>Logging, pictures, spell checking, the proxy server and the preview&apos;s style sheet</source>
        <translation>Protokoll, Bilder, Rechtschreibprüfung, Proxyserver und das Stylesheet der Vorschau</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Open the user guide at the page of this window</source>
        <translation>Öffnet das Benutzerhandbuch auf der Seite dieses Fensters</translation>
    </message>
    <message>
        <source>The program&apos;s name, version and credits</source>
        <translation>Name, Version und Mitwirkende des Programms</translation>
    </message>
    <message>
        <source>Starts a new Blog entry</source>
        <translation>Beginnt einen neuen Blogeintrag</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Opens an existing file</source>
        <translation>Öffnet eine vorhandene Datei</translation>
    </message>
    <message>
        <source>Saves the current entry</source>
        <translation>Speichert den aktuellen Eintrag</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Saves the active file with a new name</source>
        <translation>Speichert die aktive Datei unter einem neuen Namen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quits the application</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Cuts the selection and puts it on the Clipboard</source>
        <translation>Schneidet die Auswahl aus und legt sie in die Zwischenablage</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copies the selection and puts it on the Clipboard</source>
        <translation>Kopiert die Auswahl in die Zwischenablage</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Inserts Clipboard contents</source>
        <translation>Fügt den Inhalt der Zwischenablage ein</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Selects the entire document</source>
        <translation>Wählt das ganze Dokument aus</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Reverts the last action</source>
        <translation>Nimmt die letzte Aktion zurück</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Reruns the last action</source>
        <translation>Führt die letzte Aktion erneut aus</translation>
    </message>
    <message>
        <source>Format selected text in bold face</source>
        <translation>Formatiert den ausgewählten Text fett</translation>
    </message>
    <message>
        <source>Format selected text in italic face</source>
        <translation>Formatiert den ausgewählten Text kursiv</translation>
    </message>
    <message>
        <source>Underline selected text</source>
        <translation>Unterstreicht den ausgewählten Text</translation>
    </message>
    <message>
        <source>H%1</source>
        <extracomment>A heading command&apos;s caption; %1 is the level, 1 to 8</extracomment>
        <translation>Ü%1</translation>
    </message>
    <message>
        <source>Spell Check Current Blog</source>
        <translation>Rechtschreibung des aktuellen Eintrags prüfen</translation>
    </message>
    <message>
        <source>Stop the transfer (Esc)</source>
        <translation>Übertragung anhalten (Esc)</translation>
    </message>
    <message>
        <source>Stop the transfer and skip the blogs not posted yet</source>
        <translation>Hält die Übertragung an und lässt die noch nicht bedienten Blogs aus</translation>
    </message>
    <message>
        <source>Open one of a blog&apos;s recent posts to change it there</source>
        <translation>Öffnet einen der letzten Beiträge eines Blogs, um ihn dort zu ändern</translation>
    </message>
    <message>
        <source>Send the entry as it is now to the blogs that hold it</source>
        <translation>Sendet den Eintrag in seiner jetzigen Form an die Blogs, die ihn enthalten</translation>
    </message>
    <message>
        <source>Delete the entry at the blogs that hold it</source>
        <translation>Löscht den Eintrag in den Blogs, die ihn enthalten</translation>
    </message>
    <message>
        <source>Post the entry to the blogs where posting it failed</source>
        <translation>Sendet den Eintrag an die Blogs, bei denen das Senden fehlgeschlagen ist</translation>
    </message>
    <message>
        <source>The entries posted so far and their copies</source>
        <translation>Die bisher gesendeten Einträge und ihre Kopien</translation>
    </message>
    <message>
        <source>Show or hide the categories, tags, excerpt and publish date</source>
        <translation>Kategorien, Schlagwörter, Auszug und Veröffentlichungsdatum anzeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Write this entry in Markdown instead of HTML</source>
        <translation>Diesen Eintrag in Markdown statt in HTML schreiben</translation>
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
        <translation>Die zuletzt geöffneten oder gespeicherten Entwürfe</translation>
    </message>
    <message>
        <source>No draft has been opened or saved yet</source>
        <translation>Es wurde noch kein Entwurf geöffnet oder gespeichert</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>The count of words, then of characters: &quot;12 words, 60 characters&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 Wort</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 Wörter</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 Zeichen</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Wortanzahl</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen …</translation>
    </message>
    <message>
        <source>Finds text in the entry</source>
        <translation>Sucht Text im Eintrag</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>Erse&amp;tzen …</translation>
    </message>
    <message>
        <source>Finds text in the entry and replaces it</source>
        <translation>Sucht Text im Eintrag und ersetzt ihn</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Nächstes suchen</translation>
    </message>
    <message>
        <source>Finds the next match</source>
        <translation>Sucht den nächsten Treffer</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>&amp;Vorheriges suchen</translation>
    </message>
    <message>
        <source>Finds the previous match</source>
        <translation>Sucht den vorherigen Treffer</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Shows the entry&apos;s text larger</source>
        <translation>Zeigt den Text des Eintrags größer</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Verkl&amp;einern</translation>
    </message>
    <message>
        <source>Shows the entry&apos;s text smaller</source>
        <translation>Zeigt den Text des Eintrags kleiner</translation>
    </message>
    <message>
        <source>Normal &amp;Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Shows the entry&apos;s text at its normal size</source>
        <translation>Zeigt den Text des Eintrags in normaler Größe</translation>
    </message>
    <message>
        <source>Recent &amp;Drafts</source>
        <translation>Letzte &amp;Entwürfe</translation>
    </message>
    <message>
        <source>No recent drafts</source>
        <translation>Keine zuletzt verwendeten Entwürfe</translation>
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
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Mood and music</source>
        <translation>Stimmung und Musik</translation>
    </message>
    <message>
        <source>The recovery copy of the entry could not be written: %1</source>
        <translation>Die Wiederherstellungskopie des Eintrags konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatierung</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title </source>
        <translation>Titel </translation>
    </message>
    <message>
        <source>Enter your title here, this will only be sent to accounts that support titles.</source>
        <translation>Geben Sie hier den Titel ein; er wird nur an Konten gesendet, die Titel unterstützen.</translation>
    </message>
    <message>
        <source>Mood and Music</source>
        <translation>Stimmung und Musik</translation>
    </message>
    <message>
        <source>Mood  </source>
        <translation>Stimmung  </translation>
    </message>
    <message>
        <source>Either select, or type your mood here. Mood will automatically be sent in the right format for each account.</source>
        <translation>Wählen Sie hier Ihre Stimmung aus oder geben Sie sie ein. Sie wird automatisch im passenden Format an jedes Konto gesendet.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Stimmung</translation>
    </message>
    <message>
        <source>  Music  </source>
        <translation>  Musik  </translation>
    </message>
    <message>
        <source>Enter your music here, this will automatically be sent in the right format to each account.</source>
        <translation>Geben Sie hier Ihre Musik ein; sie wird automatisch im passenden Format an jedes Konto gesendet.</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Press here to get the music now playing in your media player.</source>
        <translation>Klicken Sie hier, um die Musik zu übernehmen, die gerade in Ihrem Medienspieler läuft.</translation>
    </message>
    <message>
        <source>Now playing</source>
        <translation>Gerade gespielt</translation>
    </message>
    <message>
        <source>Entry fields</source>
        <translation>Eintragsfelder</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Categories, separated by commas; each blog&apos;s own categories of the same names are chosen.</source>
        <translation>Kategorien, durch Kommas getrennt; gewählt werden die gleichnamigen Kategorien jedes Blogs.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Tags, separated by commas, for the blogs that take them.</source>
        <translation>Schlagwörter, durch Kommas getrennt, für die Blogs, die sie annehmen.</translation>
    </message>
    <message>
        <source>Excerpt</source>
        <translation>Auszug</translation>
    </message>
    <message>
        <source>A short summary the blog shows in lists of posts.</source>
        <translation>Eine kurze Zusammenfassung, die das Blog in Beitragslisten zeigt.</translation>
    </message>
    <message>
        <source>Publish on</source>
        <translation>Veröffentlichen am</translation>
    </message>
    <message>
        <source>Publish on a date</source>
        <translation>An einem Datum veröffentlichen</translation>
    </message>
    <message>
        <source>Unticked, the post is published when it is posted; ticked, at the date beside it (a date to come schedules it).</source>
        <translation>Nicht angekreuzt wird der Beitrag beim Senden veröffentlicht, angekreuzt zum Datum daneben (ein künftiges Datum plant ihn ein).</translation>
    </message>
    <message>
        <source>Publish date</source>
        <translation>Veröffentlichungsdatum</translation>
    </message>
    <message>
        <source>Categories </source>
        <translation>Kategorien </translation>
    </message>
    <message>
        <source>  Tags </source>
        <translation>  Schlagwörter </translation>
    </message>
    <message>
        <source>Excerpt </source>
        <translation>Auszug </translation>
    </message>
</context>
<context>
    <name>TGeneralOptionsPage</name>
    <message>
        <source>Load d&amp;raft.blog on start</source>
        <translation>draft.blog beim Start &amp;laden</translation>
    </message>
    <message>
        <source>&amp;New Blog on Post</source>
        <translation>&amp;Neuer Eintrag nach dem Senden</translation>
    </message>
    <message>
        <source>Open draft.blog when the program starts</source>
        <translation>draft.blog öffnen, wenn das Programm startet</translation>
    </message>
    <message>
        <source>Start a new entry once the entry has been posted to every blog</source>
        <translation>Einen neuen Eintrag beginnen, sobald der Eintrag an jeden Blog gesendet ist</translation>
    </message>
    <message>
        <source>How much the Log Window tab tells while posting: higher numbers tell more</source>
        <translation>Wie viel das Protokoll beim Senden mitteilt: Höhere Zahlen teilen mehr mit</translation>
    </message>
    <message>
        <source>A picture longer than this on a side is offered to be scaled down</source>
        <translation>Für ein Bild, dessen Seite länger ist, wird das Verkleinern angeboten</translation>
    </message>
    <message>
        <source>The JPEG quality of a scaled copy of a picture (0 to 100)</source>
        <translation>Die JPEG-Qualität einer verkleinerten Kopie eines Bildes (0 bis 100)</translation>
    </message>
    <message>
        <source>How many calls are made to one server at the same time</source>
        <translation>Wie viele Aufrufe gleichzeitig an einen Server gehen</translation>
    </message>
    <message>
        <source>General Options  </source>
        <translation>Allgemeine Einstellungen  </translation>
    </message>
    <message>
        <source>&amp;Log Level</source>
        <translation>Protokoll&amp;stufe</translation>
    </message>
    <message>
        <source>Scale Pictures O&amp;ver (pixels)</source>
        <translation>Bilder &amp;verkleinern ab (Pixel)</translation>
    </message>
    <message>
        <source>&amp;JPEG Quality</source>
        <translation>&amp;JPEG-Qualität</translation>
    </message>
    <message>
        <source>Calls at Onc&amp;e per Server</source>
        <translation>Gleichzeitige Aufrufe je Se&amp;rver</translation>
    </message>
    <message>
        <source>Auto Spell Chec&amp;k</source>
        <translation>Automatische Rechtschreibprü&amp;fung</translation>
    </message>
    <message>
        <source>&amp;Ignore Single Characters</source>
        <translation>E&amp;inzelne Zeichen ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;Words with Numbers</source>
        <translation>Wörter mit &amp;Ziffern ignorieren</translation>
    </message>
    <message>
        <source>&amp;Trim Apostrophes</source>
        <translation>Apos&amp;trophe abschneiden</translation>
    </message>
    <message>
        <source>The dictionary the entry&apos;s words are checked against</source>
        <translation>Das Wörterbuch, mit dem die Wörter des Eintrags geprüft werden</translation>
    </message>
    <message>
        <source>Underline misspelt words while you type</source>
        <translation>Falsch geschriebene Wörter beim Tippen unterstreichen</translation>
    </message>
    <message>
        <source>Words of one character are not checked</source>
        <translation>Wörter aus einem Zeichen werden nicht geprüft</translation>
    </message>
    <message>
        <source>Words with a digit in them are not checked</source>
        <translation>Wörter mit einer Ziffer werden nicht geprüft</translation>
    </message>
    <message>
        <source>Apostrophes at the start and end of a word are cut off before it is checked</source>
        <translation>Apostrophe am Anfang und Ende eines Wortes werden vor der Prüfung abgeschnitten</translation>
    </message>
    <message>
        <source>Spell Checking</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>&amp;Dictionary</source>
        <translation>Wörterbu&amp;ch</translation>
    </message>
    <message>
        <source>U&amp;se Proxy Server</source>
        <translation>Pro&amp;xy-Server verwenden</translation>
    </message>
    <message>
        <source>&amp;Basic Authentication</source>
        <translation>&amp;Basic-Authentifizierung</translation>
    </message>
    <message>
        <source>Every call goes through this HTTP proxy server</source>
        <translation>Jeder Aufruf geht über diesen HTTP-Proxy-Server</translation>
    </message>
    <message>
        <source>The host name of the proxy server</source>
        <translation>Der Hostname des Proxy-Servers</translation>
    </message>
    <message>
        <source>The port of the proxy server</source>
        <translation>Der Port des Proxy-Servers</translation>
    </message>
    <message>
        <source>The proxy server asks for a user name and password</source>
        <translation>Der Proxy-Server verlangt Benutzername und Passwort</translation>
    </message>
    <message>
        <source>Your user name at the proxy server</source>
        <translation>Ihr Benutzername beim Proxy-Server</translation>
    </message>
    <message>
        <source>Your password at the proxy server, kept in the desktop&apos;s keyring</source>
        <translation>Ihr Passwort beim Proxy-Server, im Schlüsselbund der Arbeitsumgebung aufbewahrt</translation>
    </message>
    <message>
        <source>Proxy Server  </source>
        <translation>Proxy-Server  </translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <translation>&amp;Host</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>&amp;Username</source>
        <translation>Ben&amp;utzername</translation>
    </message>
    <message>
        <source>P&amp;assword</source>
        <translation>Pass&amp;wort</translation>
    </message>
    <message>
        <source>Style Sheet</source>
        <translation>Stilvorlage</translation>
    </message>
    <message>
        <source>The CSS the Preview tab shows the entry with</source>
        <translation>Das CSS, mit dem die Vorschau den Eintrag zeigt</translation>
    </message>
</context>
<context>
    <name>THandlerGuard</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>THelpCommands</name>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>The user guide was not found. It was looked for in:
%1</source>
        <translation>Das Benutzerhandbuch wurde nicht gefunden. Gesucht wurde in:
%1</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back to the page shown before (%1)</source>
        <translation>Zurück zur zuvor gezeigten Seite (%1)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Forward to the page shown after this one (%1)</source>
        <translation>Vor zur danach gezeigten Seite (%1)</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>The guide&apos;s contents</source>
        <translation>Das Inhaltsverzeichnis des Handbuchs</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the guide (%1)</source>
        <translation>Das Handbuch schließen (%1)</translation>
    </message>
    <message>
        <source>%1 - User Guide</source>
        <translation>%1 – Benutzerhandbuch</translation>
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
        <translation>Zeilenzeichen</translation>
    </message>
    <message>
        <source>A cross beside each failure, a tick beside each success</source>
        <translation>Ein Kreuz neben jedem Fehlschlag, ein Haken neben jedem Erfolg</translation>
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
        <translation>Sendet den Eintrag an %1 und veröffentlicht ihn dort</translation>
    </message>
    <message>
        <source>Posts the entry to %1</source>
        <translation>Sendet den Eintrag an %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the title is not sent</source>
        <translation>der Titel wird nicht gesendet</translation>
    </message>
    <message>
        <source>no category matches</source>
        <translation>keine Kategorie passt</translation>
    </message>
    <message>
        <source>cannot take pictures: Blogger interface</source>
        <translation>nimmt keine Bilder an: Blogger-Schnittstelle</translation>
    </message>
    <message>
        <source>This blog&apos;s account has Title Support off and no title field to send the title in.</source>
        <translation>Beim Konto dieses Blogs ist die Titelunterstützung ausgeschaltet, und es hat kein Titelfeld, in dem der Titel gesendet werden könnte.</translation>
    </message>
    <message>
        <source>None of this blog&apos;s categories has a name among the entry&apos;s categories and tags.</source>
        <translation>Keine Kategorie dieses Blogs trägt einen Namen, der unter den Kategorien und Schlagwörtern des Eintrags vorkommt.</translation>
    </message>
    <message>
        <source>This blog&apos;s account speaks the Blogger interface, which takes no uploaded pictures: at Post you choose to leave it out or to post it without the entry&apos;s pictures.</source>
        <translation>Das Konto dieses Blogs spricht die Blogger-Schnittstelle, die keine hochgeladenen Bilder annimmt: Beim Senden wählen Sie, ob es ausgelassen oder ohne die Bilder des Eintrags gesendet wird.</translation>
    </message>
</context>
<context>
    <name>TPostedEntryCommands</name>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Update Posted Copies</source>
        <translation>Gesendete Kopien aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Delete Posted Copies</source>
        <translation>Gesendete Kopien löschen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete the entry at these blogs?
%1</source>
        <translation>Den Eintrag in diesen Blogs löschen?
%1</translation>
    </message>
    <message>
        <source>

The other failed blogs are posted to in either case.</source>
        <translation>

An die übrigen fehlgeschlagenen Blogs wird in jedem Fall gesendet.</translation>
    </message>
    <message>
        <source>Post Again to Failed Blogs</source>
        <translation>Erneut an fehlgeschlagene Blogs senden</translation>
    </message>
    <message>
        <source>The post to these blogs was stopped before their servers answered, so they may hold the entry already:
%1

Post to them again?%2</source>
        <translation>Das Senden an diese Blogs wurde angehalten, bevor ihre Server antworteten; sie könnten den Eintrag also schon enthalten:
%1

Erneut an sie senden?%2</translation>
    </message>
    <message>
        <source>Open from Blog</source>
        <translation>Aus Blog öffnen</translation>
    </message>
    <message>
        <source>No blog here lists its posts. These accounts speak the Blogger interface, which lists no posts with their fields:

%1

An account&apos;s interface is chosen on the Accounts page of the options.</source>
        <translation>Kein Blog hier listet seine Beiträge auf. Diese Konten sprechen die Blogger-Schnittstelle, die keine Beiträge mit ihren Feldern auflistet:

%1

Die Schnittstelle eines Kontos wird auf der Seite „Konten“ der Einstellungen gewählt.</translation>
    </message>
    <message>
        <source>The recent posts of %1 could not be read:

%2

The log window has the details.</source>
        <translation>Die letzten Beiträge von %1 konnten nicht gelesen werden:

%2

Einzelheiten stehen im Protokollfenster.</translation>
    </message>
    <message>
        <source>(no title)</source>
        <translation>(ohne Titel)</translation>
    </message>
    <message>
        <source>Opened from the blog: %1</source>
        <translation>Aus dem Blog geöffnet: %1</translation>
    </message>
    <message>
        <source>Opened posted entry: %1</source>
        <translation>Gesendeten Eintrag geöffnet: %1</translation>
    </message>
</context>
<context>
    <name>TPreviewBeside</name>
    <message>
        <source>Preview Beside the Editor</source>
        <translation>Vorschau neben dem Editor</translation>
    </message>
    <message>
        <source>Show the preview beside the editor, following the typing</source>
        <translation>Zeigt die Vorschau neben dem Editor, die dem Tippen folgt</translation>
    </message>
    <message>
        <source>Editor and preview</source>
        <translation>Editor und Vorschau</translation>
    </message>
    <message>
        <source>Preview beside the editor</source>
        <translation>Vorschau neben dem Editor</translation>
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
        <translation>Vorschauauswahl</translation>
    </message>
    <message>
        <source>the program runs as root, where the web engine does not start with its sandbox on (QTWEBENGINE_DISABLE_SANDBOX=1 switches the sandbox off)</source>
        <translation>das Programm läuft als root, und so startet die Web-Engine nicht mit eingeschalteter Sandbox (QTWEBENGINE_DISABLE_SANDBOX=1 schaltet die Sandbox aus)</translation>
    </message>
</context>
<context>
    <name>TProgramState</name>
    <message>
        <source>The style sheet</source>
        <translation>Das Stylesheet</translation>
    </message>
    <message>
        <source>the style sheet</source>
        <translation>dem Stylesheet</translation>
    </message>
    <message>
        <source>The address book</source>
        <translation>Das Adressbuch</translation>
    </message>
    <message>
        <source>the address book</source>
        <translation>dem Adressbuch</translation>
    </message>
    <message>
        <source>The desktop keyring cannot be reached, so the passwords kept in quillstep.xml stay there until it can.</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung ist nicht erreichbar; die in quillstep.xml gespeicherten Passwörter bleiben daher dort, bis er erreichbar ist.</translation>
    </message>
</context>
<context>
    <name>TPublishWindow</name>
    <message>
        <source>Run step</source>
        <translation>Schritt des Laufs</translation>
    </message>
    <message>
        <source>Run progress</source>
        <translation>Fortschritt des Laufs</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten …</translation>
    </message>
    <message>
        <source>published</source>
        <translation>veröffentlicht</translation>
    </message>
    <message>
        <source>as a draft</source>
        <translation>als Entwurf</translation>
    </message>
    <message>
        <source>it is then published</source>
        <translation>sie ist dann veröffentlicht</translation>
    </message>
    <message>
        <source>it is then a draft</source>
        <translation>sie ist dann ein Entwurf</translation>
    </message>
    <message>
        <source>Posted Already</source>
        <translation>Bereits gesendet</translation>
    </message>
    <message>
        <source>%1 holds this entry already (%2).

Yes: update that copy (%3).
No: post a second copy.
Cancel: leave this blog out.</source>
        <translation>%1 enthält diesen Eintrag bereits (%2).

Ja: diese Kopie aktualisieren (%3).
Nein: eine zweite Kopie senden.
Abbrechen: dieses Blog auslassen.</translation>
    </message>
    <message>
        <source>Pictures Not Taken</source>
        <translation>Bilder nicht möglich</translation>
    </message>
    <message>
        <source>These blogs cannot take pictures: their accounts speak the Blogger interface.

%1

Yes: post to them with the entry&apos;s pictures left out.
No: leave them out of this run.</source>
        <translation>Diese Blogs können keine Bilder annehmen: Ihre Konten sprechen die Blogger-Schnittstelle.

%1

Ja: an sie ohne die Bilder des Eintrags senden.
Nein: sie in diesem Lauf auslassen.</translation>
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
    <name>TRecoveryDraft</name>
    <message>
        <source>Cannot create file %1.</source>
        <translation>Die Datei %1 kann nicht angelegt werden.</translation>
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
    <name>TServicePreset</name>
    <message>
        <source>Custom</source>
        <translation>Eigener Server</translation>
    </message>
</context>
<context>
    <name>TSpellEditor</name>
    <message>
        <source>No dictionary is loaded.</source>
        <translation>Es ist kein Wörterbuch geladen.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Quillstep</source>
        <translation>Über Quillstep</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Write one blog entry and post it to all your blogs.</source>
        <translation>Schreiben Sie einen Blogeintrag und senden Sie ihn an alle Ihre Blogs.</translation>
    </message>
    <message>
        <source>Written by the Quillstep developers.
Built on Qt, QScintilla, libcurl, QtKeychain and Hunspell.</source>
        <translation>Geschrieben von den Quillstep-Entwicklern.
Aufgebaut auf Qt, QScintilla, libcurl, QtKeychain und Hunspell.</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>TfrmBlogs</name>
    <message>
        <source>Post Blog</source>
        <translation>Blog-Eintrag senden</translation>
    </message>
    <message>
        <source>Blogs</source>
        <translation>Blogs</translation>
    </message>
    <message>
        <source>&amp;Post</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmCopies</name>
    <message>
        <source>published</source>
        <translation>veröffentlicht</translation>
    </message>
    <message>
        <source>draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Kopien:</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Kopien</translation>
    </message>
    <message>
        <source>Blog</source>
        <translation>Blog</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
</context>
<context>
    <name>TfrmFindReplace</name>
    <message>
        <source>Find and Replace</source>
        <translation>Suchen und Ersetzen</translation>
    </message>
    <message>
        <source>Fi&amp;nd:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Ersetzen &amp;durch:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Whole w&amp;ord</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer &amp;Ausdruck</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Nächstes suchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>&amp;Vorheriges suchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Alle e&amp;rsetzen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Found &quot;%1&quot;</source>
        <translation>„%1“ gefunden</translation>
    </message>
    <message>
        <source>Found &quot;%1&quot; after going on from the other end of the entry</source>
        <translation>„%1“ gefunden, nachdem die Suche am anderen Ende des Eintrags weiterging</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found</source>
        <translation>„%1“ wurde nicht gefunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid regular expression</source>
        <translation>„%1“ ist kein gültiger regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Type what to find</source>
        <translation>Geben Sie ein, wonach gesucht werden soll</translation>
    </message>
    <message>
        <source>The entry cannot be changed while it is being posted</source>
        <translation>Der Eintrag kann nicht geändert werden, während er gesendet wird</translation>
    </message>
    <message>
        <source>Replaced 1 match of &quot;%1&quot;</source>
        <translation>1 Fundstelle von „%1“ ersetzt</translation>
    </message>
    <message>
        <source>Replaced %1 matches of &quot;%2&quot;</source>
        <translation>%1 Fundstellen von „%2“ ersetzt</translation>
    </message>
</context>
<context>
    <name>TfrmHistory</name>
    <message>
        <source>(no title)</source>
        <translation>(ohne Titel)</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>Su&amp;che:</translation>
    </message>
    <message>
        <source>Posted entries</source>
        <translation>Gesendete Einträge</translation>
    </message>
    <message>
        <source>Title / Blog</source>
        <translation>Titel / Blog</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Copies / State</source>
        <translation>Kopien / Zustand</translation>
    </message>
    <message>
        <source>999 copies, deleted MMM</source>
        <extracomment>Not shown: the longest state of an entry, with a margin, to size its column</extracomment>
        <translation>99 Kopien, 9 fehlgeschlagen MM</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>Post Again to &amp;Failed Blogs</source>
        <translation>Erneut an &amp;fehlgeschlagene Blogs senden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>1 copy</source>
        <translation>1 Kopie</translation>
    </message>
    <message>
        <source>%1 copies</source>
        <translation>%1 Kopien</translation>
    </message>
    <message>
        <source>%1, deleted</source>
        <translation>%1, gelöscht</translation>
    </message>
    <message>
        <source>%1, %2 failed</source>
        <translation>%1, %2 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TfrmInsert</name>
    <message>
        <source>Insert Link</source>
        <translation>Verweis einfügen</translation>
    </message>
    <message>
        <source>Insert Link  </source>
        <translation>Verweis einfügen  </translation>
    </message>
    <message>
        <source>&amp;URL:</source>
        <translation>&amp;URL:</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Insert Image</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Image &amp;URL:</source>
        <translation>Bild-&amp;URL:</translation>
    </message>
    <message>
        <source>ALT &amp;Text:</source>
        <translation>ALT-&amp;Text:</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Bild auswählen</translation>
    </message>
</context>
<context>
    <name>TfrmOpenPost</name>
    <message>
        <source>(no title)</source>
        <translation>(ohne Titel)</translation>
    </message>
    <message>
        <source>published</source>
        <translation>veröffentlicht</translation>
    </message>
    <message>
        <source>draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Open from Blog</source>
        <translation>Aus Blog öffnen</translation>
    </message>
    <message>
        <source>&amp;Blog:</source>
        <translation>&amp;Blog:</translation>
    </message>
    <message>
        <source>Blog</source>
        <translation>Blog</translation>
    </message>
    <message>
        <source>&amp;Recent posts:</source>
        <translation>&amp;Neueste Beiträge:</translation>
    </message>
    <message>
        <source>Recent posts</source>
        <translation>Neueste Beiträge</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Recent posts: could not be read</source>
        <translation>&amp;Neueste Beiträge: konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>&amp;Recent posts: none</source>
        <translation>&amp;Neueste Beiträge: keine</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Configure Quillstep</source>
        <translation>Quillstep einrichten</translation>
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
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Keep the changes and write the settings (Enter)</source>
        <translation>Die Änderungen übernehmen und die Einstellungen schreiben (Eingabetaste)</translation>
    </message>
    <message>
        <source>Close without keeping the changes (Esc)</source>
        <translation>Schließen, ohne die Änderungen zu übernehmen (Esc)</translation>
    </message>
    <message>
        <source>The accounts the entry is posted to</source>
        <translation>Die Konten, an die der Eintrag gesendet wird</translation>
    </message>
    <message>
        <source>The friends &lt;ab-name&gt; tags name</source>
        <translation>Die Freunde, die &lt;ab-name&gt;-Tags nennen</translation>
    </message>
    <message>
        <source>Logging, pictures, spell checking, the proxy server and the style sheet</source>
        <translation>Protokoll, Bilder, Rechtschreibprüfung, Proxy-Server und Stilvorlage</translation>
    </message>
    <message>
        <source>The program&apos;s version and credits</source>
        <translation>Version und Mitwirkende des Programms</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
</context>
<context>
    <name>TfrmQuillstep</name>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Window size grip</source>
        <translation>Griff zur Fenstergröße</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Quillstep Drafts (*.blog)</source>
        <translation>Quillstep-Entwürfe (*.blog)</translation>
    </message>
    <message>
        <source>Blog Entry</source>
        <translation>Blogeintrag</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Log Window</source>
        <translation>Protokollfenster</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Editing Blog</source>
        <translation>Eintrag wird bearbeitet</translation>
    </message>
    <message>
        <source>New blog</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>The settings file</source>
        <translation>Die Einstellungsdatei</translation>
    </message>
    <message>
        <source>the settings and accounts</source>
        <translation>den Einstellungen und Konten</translation>
    </message>
    <message>
        <source>An entry that was not saved was kept when the program last ended. Do you want to restore it?</source>
        <translation>Beim letzten Beenden des Programms wurde ein nicht gespeicherter Eintrag aufbewahrt. Möchten Sie ihn wiederherstellen?</translation>
    </message>
    <message>
        <source>Restored the unsaved entry</source>
        <translation>Der nicht gespeicherte Eintrag wurde wiederhergestellt</translation>
    </message>
    <message>
        <source>Restored the unsaved entry from %1</source>
        <translation>Der nicht gespeicherte Eintrag wurde aus %1 wiederhergestellt</translation>
    </message>
    <message>
        <source>Saved blog to file</source>
        <translation>Eintrag in Datei gespeichert</translation>
    </message>
    <message>
        <source>Saved blog to %1</source>
        <translation>Eintrag in %1 gespeichert</translation>
    </message>
    <message>
        <source>Loaded blog from file</source>
        <translation>Eintrag aus Datei geladen</translation>
    </message>
    <message>
        <source>Loaded blog from %1</source>
        <translation>Eintrag aus %1 geladen</translation>
    </message>
    <message>
        <source>Blog has changed, do you want to save changes?</source>
        <translation>Der Eintrag wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Load Blog</source>
        <translation>Eintrag laden</translation>
    </message>
    <message>
        <source>The draft %1 no longer exists; it was removed from the recent drafts</source>
        <translation>Den Entwurf %1 gibt es nicht mehr; er wurde aus den letzten Entwürfen entfernt</translation>
    </message>
    <message>
        <source>A post is under way. Stop it and quit?</source>
        <translation>Ein Sendevorgang läuft. Anhalten und beenden?</translation>
    </message>
    <message>
        <source>Spell check complete</source>
        <translation>Rechtschreibprüfung abgeschlossen</translation>
    </message>
</context>
<context>
    <name>TfrmSpelling</name>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>I&amp;gnore All</source>
        <translation>Alle i&amp;gnorieren</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Not In Dictionary:</source>
        <translation>Nicht im &amp;Wörterbuch:</translation>
    </message>
    <message>
        <source>Change &amp;To:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>&amp;Suggestions:</source>
        <translation>&amp;Vorschläge:</translation>
    </message>
    <message>
        <source>You must enter correction text.</source>
        <translation>Sie müssen einen Korrekturtext eingeben.</translation>
    </message>
</context>
</TS>
