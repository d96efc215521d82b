<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>Level/Change</source>
        <translation>Grenzwert/Änderung</translation>
    </message>
    <message>
        <source>Deadband/Time</source>
        <translation>Totband/Zeit</translation>
    </message>
    <message>
        <source>Alarm levels should be HI_HI &gt; HI &gt; LO &gt; LO_LO.</source>
        <translation>Die Grenzwerte sollten HI_HI &gt; HI &gt; LO &gt; LO_LO sein.</translation>
    </message>
    <message>
        <source>Alarm On</source>
        <translation>Alarm bei</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertieren</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Generate event on value change</source>
        <translation>Ereignis bei Wertänderung erzeugen</translation>
    </message>
    <message>
        <source>On user input only</source>
        <translation>Nur bei Benutzereingabe</translation>
    </message>
    <message>
        <source>Bad Status</source>
        <translation>Schlechter Status</translation>
    </message>
    <message>
        <source>Rate of Change</source>
        <translation>Änderungsrate</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Ack Type</source>
        <translation>Quittierung</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Log?</source>
        <translation>Protokoll?</translation>
    </message>
    <message>
        <source>Alarms should have unique names.</source>
        <translation>Alarme sollten eindeutige Namen haben.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>no variable &quot;%1&quot; in the project</source>
        <translation>keine Variable &quot;%1&quot; im Projekt</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Wrote %1</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>Export or import the alarm settings of a project as CSV, or apply those of one variable to others.</source>
        <translation>Die Alarmeinstellungen eines Projekts als CSV exportieren oder importieren, oder die einer Variablen anderen geben.</translation>
    </message>
    <message>
        <source>The CSV file.</source>
        <translation>Die CSV-Datei.</translation>
    </message>
    <message>
        <source>The page module to load.</source>
        <translation>Das zu ladende Seitenmodul.</translation>
    </message>
    <message>
        <source>export, import or apply</source>
        <translation>export, import oder apply</translation>
    </message>
    <message>
        <source>The project file.</source>
        <translation>Die Projektdatei.</translation>
    </message>
    <message>
        <source>usage: alarming-host %1 --csv FILE PROJECT</source>
        <translation>Aufruf: alarming-host %1 --csv DATEI PROJEKT</translation>
    </message>
    <message>
        <source>The language of the texts (de).</source>
        <translation>Die Sprache der Texte (de).</translation>
    </message>
    <message>
        <source>Render the dialog of --variable to a PNG file and exit.</source>
        <translation>Den Dialog von --variable als PNG-Datei ausgeben und beenden.</translation>
    </message>
    <message>
        <source>The variable to show.</source>
        <translation>Die anzuzeigende Variable.</translation>
    </message>
    <message>
        <source>--screenshot needs --variable and a project</source>
        <translation>--screenshot braucht --variable und ein Projekt</translation>
    </message>
    <message>
        <source>--separator is &apos;,&apos; or &apos;;&apos;, not &apos;%1&apos;</source>
        <translation>--separator ist &apos;,&apos; oder &apos;;&apos;, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Export: &apos;,&apos; (decimal point, the default) or &apos;;&apos; (decimal comma).</source>
        <translation>Export: &apos;,&apos; (Dezimalpunkt, die Vorgabe) oder &apos;;&apos; (Dezimalkomma).</translation>
    </message>
    <message>
        <source>Export: begin with a UTF-8 byte-order mark.</source>
        <translation>Export: mit einer UTF-8-Bytereihenfolgemarke beginnen.</translation>
    </message>
    <message>
        <source>--separator and --bom are for export; an import reads either form</source>
        <translation>--separator und --bom gelten für den Export; ein Import liest beide Formen</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>apply: the variable whose settings are given.</source>
        <translation>apply: die Variable, deren Einstellungen weitergegeben werden.</translation>
    </message>
    <message>
        <source>apply: a variable to give them to (default: all).</source>
        <translation>apply: eine Variable, die sie bekommt (ohne Angabe: alle).</translation>
    </message>
    <message>
        <source>usage: alarming-host apply --from NAME [--to NAME]... PROJECT</source>
        <translation>Aufruf: alarming-host apply --from NAME [--to NAME]... PROJEKT</translation>
    </message>
    <message>
        <source>Applying</source>
        <translation>Übertrage</translation>
    </message>
    <message>
        <source>Applied to %1 variable(s), skipped %2.</source>
        <translation>Auf %1 Variable(n) übertragen, %2 übersprungen.</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportiere</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importiere</translation>
    </message>
    <message>
        <source>Replaying</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Cannot open the project</source>
        <translation>Das Projekt lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Configure the alarms of a project&apos;s variables in a window.</source>
        <translation>Die Alarme der Variablen eines Projekts in einem Fenster einrichten.</translation>
    </message>
    <message>
        <source>Commands (alarming-host COMMAND --help tells more):
  export   the alarm settings of a project as CSV
  import   alarm settings from CSV into a project
  apply    one variable&apos;s alarm settings to others
  review   the alarms of every variable against good practice
  diff     what changed in the alarms from one project file to another
  replay   a recorded trace against the alarm settings</source>
        <translation>Befehle (alarming-host BEFEHL --help sagt mehr):
  export   die Alarmeinstellungen eines Projekts als CSV
  import   Alarmeinstellungen aus CSV in ein Projekt
  apply    die Alarmeinstellungen einer Variablen auf andere
  review   die Alarme aller Variablen gegen gute Praxis prüfen
  diff     was sich an den Alarmen von einer Projektdatei zur anderen geändert hat
  replay   einen aufgezeichneten Verlauf gegen die Alarmeinstellungen abspielen</translation>
    </message>
    <message>
        <source>The language of the messages (de); the CSV is the same in any.</source>
        <translation>Die Sprache der Meldungen (de); die CSV-Datei ist in jeder dieselbe.</translation>
    </message>
</context>
<context>
    <name>vel::host::AlarmSnapshot</name>
    <message>
        <source>the page module gives no page</source>
        <translation>das Seitenmodul liefert keine Seite</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Alarming</source>
        <translation>Alarmierung</translation>
    </message>
    <message>
        <source>Generate event on value change</source>
        <translation>Ereignis bei Wertänderung erzeugen</translation>
    </message>
    <message>
        <source>On user input only</source>
        <translation>Nur bei Benutzereingabe</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>vel::host::AlarmTransfer</name>
    <message>
        <source>true or false is expected</source>
        <translation>true oder false wird erwartet</translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation>eine Zahl wird erwartet</translation>
    </message>
    <message>
        <source>a whole number from 0 to 4294967295 is expected</source>
        <translation>eine ganze Zahl von 0 bis 4294967295 wird erwartet</translation>
    </message>
    <message>
        <source>this alarm has no such setting; leave the cell empty</source>
        <translation>dieser Alarm hat keine solche Einstellung; lassen Sie die Zelle leer</translation>
    </message>
    <message>
        <source>a whole number is expected</source>
        <translation>eine ganze Zahl wird erwartet</translation>
    </message>
    <message>
        <source>a number with a decimal comma is expected</source>
        <translation>eine Zahl mit Dezimalkomma wird erwartet</translation>
    </message>
    <message>
        <source>a number with a decimal point is expected</source>
        <translation>eine Zahl mit Dezimalpunkt wird erwartet</translation>
    </message>
    <message>
        <source>line %1, column %2 (%3)</source>
        <translation>Zeile %1, Spalte %2 (%3)</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is stored as &quot;%3&quot;</source>
        <translation>%1: &quot;%2&quot; wird als &quot;%3&quot; gespeichert</translation>
    </message>
    <message>
        <source>%1: the alarm is off, so &quot;%2&quot; is not stored; it stays &quot;%3&quot;</source>
        <translation>%1: der Alarm ist aus, daher wird &quot;%2&quot; nicht gespeichert; es bleibt &quot;%3&quot;</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the header must be: %1</source>
        <translation>die Kopfzeile muss lauten: %1</translation>
    </message>
    <message>
        <source>%1 fields expected, %2 found</source>
        <translation>%1 Felder erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>the project has no variable &quot;%1&quot;</source>
        <translation>das Projekt hat keine Variable &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the variable &quot;%1&quot; (%2) has no alarm &quot;%3&quot;; it has %4</source>
        <translation>die Variable &quot;%1&quot; (%2) hat keinen Alarm &quot;%3&quot;; sie hat %4</translation>
    </message>
    <message>
        <source>the alarm &quot;%1&quot; of &quot;%2&quot; is there twice</source>
        <translation>der Alarm &quot;%1&quot; von &quot;%2&quot; kommt zweimal vor</translation>
    </message>
    <message>
        <source>alarming of &quot;%1&quot; is %2 here but %3 on line %4</source>
        <translation>alarming von &quot;%1&quot; ist hier %2, aber in Zeile %4 %3</translation>
    </message>
    <message>
        <source>a finite number is expected</source>
        <translation>eine endliche Zahl wird erwartet</translation>
    </message>
</context>
<context>
    <name>vel::host::ChangeHistoryDock</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Change History</source>
        <translation>Änderungsverlauf</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>The project keeps no change log (the setting &quot;changeLog&quot;).</source>
        <translation>Das Projekt führt kein Änderungsprotokoll (die Einstellung &quot;changeLog&quot;).</translation>
    </message>
    <message>
        <source>No variable chosen.</source>
        <translation>Keine Variable gewählt.</translation>
    </message>
    <message>
        <source>No changes of %1 logged.</source>
        <translation>Keine Änderungen von %1 protokolliert.</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) of %1, newest first.</source>
        <translation>
            <numerusform>%n Änderung von %1, die neueste zuerst.</numerusform>
            <numerusform>%n Änderungen von %1, die neueste zuerst.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
</context>
<context>
    <name>vel::host::ChangeHistoryReasonDialog</name>
    <message>
        <source>Reason for the Change</source>
        <translation>Grund der Änderung</translation>
    </message>
    <message numerus="yes">
        <source>%n alarm setting(s) of %1 changed. Why?</source>
        <translation>
            <numerusform>%n Alarmeinstellung von %1 wurde geändert. Warum?</numerusform>
            <numerusform>%n Alarmeinstellungen von %1 wurden geändert. Warum?</numerusform>
        </translation>
    </message>
    <message>
        <source>A reason is required</source>
        <translation>Ein Grund ist erforderlich</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
</context>
<context>
    <name>vel::host::ConflictDialog</name>
    <message>
        <source>Changed here and in the file</source>
        <translation>Hier und in der Datei geändert</translation>
    </message>
    <message>
        <source>These variables changed both here and in the project file since it was read. Checked, a variable keeps your settings; unchecked, it takes the file&apos;s.</source>
        <translation>Diese Variablen wurden seit dem Lesen der Projektdatei sowohl hier als auch in der Datei geändert. Angehakt behält eine Variable Ihre Einstellungen, sonst übernimmt sie die der Datei.</translation>
    </message>
    <message>
        <source>Variable or setting</source>
        <translation>Variable oder Einstellung</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>Ihre</translation>
    </message>
    <message>
        <source>The file&apos;s</source>
        <translation>Die der Datei</translation>
    </message>
    <message>
        <source>Keep unsaved</source>
        <translation>Ungespeichert behalten</translation>
    </message>
</context>
<context>
    <name>vel::host::Csv</name>
    <message>
        <source>a quote inside a field that is not quoted</source>
        <translation>ein Anführungszeichen in einem Feld ohne Anführungszeichen</translation>
    </message>
    <message>
        <source>text after the closing quote of a field</source>
        <translation>Text nach dem schließenden Anführungszeichen eines Felds</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>ein Feld in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>the text is not UTF-8</source>
        <translation>der Text ist kein UTF-8</translation>
    </message>
</context>
<context>
    <name>vel::host::CsvExportDialog</name>
    <message>
        <source>Export alarms</source>
        <translation>Alarme exportieren</translation>
    </message>
    <message>
        <source>Begin with a &amp;byte-order mark</source>
        <translation>Mit einer &amp;Bytereihenfolgemarke beginnen</translation>
    </message>
    <message>
        <source>Comma, decimal point</source>
        <translation>Komma, Dezimalpunkt</translation>
    </message>
    <message>
        <source>Semicolon, decimal comma</source>
        <translation>Semikolon, Dezimalkomma</translation>
    </message>
    <message>
        <source>Spreadsheets set to a language that writes 0,5 expect a semicolon.</source>
        <translation>Tabellenkalkulationen in einer Sprache, die 0,5 schreibt, erwarten ein Semikolon.</translation>
    </message>
    <message>
        <source>Some spreadsheets need it to read names with umlauts or accents correctly.</source>
        <translation>Manche Tabellenkalkulationen brauchen sie, um Namen mit Umlauten oder Akzenten richtig zu lesen.</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Trennzeichen:</translation>
    </message>
</context>
<context>
    <name>vel::host::DiffCommand</name>
    <message>
        <source>Show what changed in the alarms from one project file to another.</source>
        <translation>Zeigen, was sich an den Alarmen von einer Projektdatei zur anderen geändert hat.</translation>
    </message>
    <message>
        <source>Write the changes as HTML to this file.</source>
        <translation>Die Änderungen als HTML in diese Datei schreiben.</translation>
    </message>
    <message>
        <source>Write the changes as JSON to this file.</source>
        <translation>Die Änderungen als JSON in diese Datei schreiben.</translation>
    </message>
    <message>
        <source>Print the alarm settings of one project file as sorted lines, for git.</source>
        <translation>Die Alarmeinstellungen einer Projektdatei als sortierte Zeilen ausgeben, für git.</translation>
    </message>
    <message>
        <source>The language of the texts (de).</source>
        <translation>Die Sprache der Texte (de).</translation>
    </message>
    <message>
        <source>The page module to load.</source>
        <translation>Das zu ladende Seitenmodul.</translation>
    </message>
    <message>
        <source>diff</source>
        <translation>diff</translation>
    </message>
    <message>
        <source>The project file to compare with (the approved one).</source>
        <translation>Die Projektdatei, mit der verglichen wird (die freigegebene).</translation>
    </message>
    <message>
        <source>The project file as it is now.</source>
        <translation>Die Projektdatei, wie sie jetzt ist.</translation>
    </message>
    <message>
        <source>usage: alarming-host diff BASE PROJECT [--html FILE] [--json FILE] [--language LANGUAGE] or alarming-host diff --textconv FILE</source>
        <translation>Aufruf: alarming-host diff BASIS PROJEKT [--html DATEI] [--json DATEI] [--language SPRACHE] oder alarming-host diff --textconv DATEI</translation>
    </message>
</context>
<context>
    <name>vel::host::DiffReport</name>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>renamed from %1, settings unchanged</source>
        <translation>umbenannt von %1, Einstellungen unverändert</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Alarm changes from %1 to %2</source>
        <translation>Alarmänderungen von %1 nach %2</translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) the page does not show changed.</source>
        <translation>
            <numerusform>%n Schlüssel, den die Seite nicht zeigt, wurde geändert.</numerusform>
            <numerusform>%n Schlüssel, die die Seite nicht zeigt, wurden geändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The alarms are the same.</source>
        <translation>Die Alarme sind gleich.</translation>
    </message>
    <message numerus="yes">
        <source>%n variable(s) differ: %1 changed, %2 added, %3 removed, %4 renamed.</source>
        <translation>
            <numerusform>%n Variable unterscheidet sich: %1 geändert, %2 hinzugefügt, %3 entfernt, %4 umbenannt.</numerusform>
            <numerusform>%n Variablen unterscheiden sich: %1 geändert, %2 hinzugefügt, %3 entfernt, %4 umbenannt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Base: %1. Project: %2.</source>
        <translation>Basis: %1. Projekt: %2.</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
</context>
<context>
    <name>vel::host::Document</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The variable %1 is no longer in the project.</source>
        <translation>Die Variable %1 ist nicht mehr im Projekt.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>(changed)</source>
        <translation>(geändert)</translation>
    </message>
    <message>
        <source>(not in the file)</source>
        <translation>(nicht in der Datei)</translation>
    </message>
    <message>
        <source>properties of %1</source>
        <translation>Eigenschaften von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n variable(s) changed both here and in the file since it was read: %1. Nothing was written.</source>
        <translation>
            <numerusform>%n Variable wurde seit dem Lesen sowohl hier als auch in der Datei geändert: %1. Es wurde nichts geschrieben.</numerusform>
            <numerusform>%n Variablen wurden seit dem Lesen sowohl hier als auch in der Datei geändert: %1. Es wurde nichts geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be undone as it was: %2 changed since.</source>
        <translation>„%1“ lässt sich nicht mehr so rückgängig machen: %2 hat sich seitdem geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be undone as it was: %2 changed on disk since.</source>
        <translation>„%1“ lässt sich nicht mehr so rückgängig machen: %2 wurde seitdem in der Datei geändert.</translation>
    </message>
    <message>
        <source>apply alarm settings</source>
        <translation>Übertragen der Alarmeinstellungen</translation>
    </message>
    <message>
        <source>CSV import</source>
        <translation>CSV-Import</translation>
    </message>
    <message>
        <source>applied from %1</source>
        <translation>übernommen von %1</translation>
    </message>
    <message>
        <source>imported from %1</source>
        <translation>importiert aus %1</translation>
    </message>
</context>
<context>
    <name>vel::host::HelpBrowser</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>vel::host::MainWindow</name>
    <message>
        <source>Alarming host</source>
        <translation>Alarmierungs-Host</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Export alarms as CSV...</source>
        <translation>Alarme als CSV &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import alarms from CSV...</source>
        <translation>Alarme aus CSV &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Variable</source>
        <translation>&amp;Variable</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>&amp;Apply alarm settings...</source>
        <translation>Alarmeinstellungen &amp;übertragen...</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Alarming host - %1</source>
        <translation>Alarmierungs-Host - %1</translation>
    </message>
    <message numerus="yes">
        <source>%n variable(s)</source>
        <translation>
            <numerusform>%n Variable</numerusform>
            <numerusform>%n Variablen</numerusform>
        </translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Projects (*.json)</source>
        <translation>Projekte (*.json)</translation>
    </message>
    <message>
        <source>Cannot open the project</source>
        <translation>Das Projekt lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Apply alarm settings</source>
        <translation>Alarmeinstellungen übertragen</translation>
    </message>
    <message>
        <source>Give the selected variables the alarm settings of:</source>
        <translation>Den gewählten Variablen die Alarmeinstellungen geben von:</translation>
    </message>
    <message>
        <source>Select the variables to give them to first.</source>
        <translation>Wählen Sie zuerst die Variablen, die sie bekommen sollen.</translation>
    </message>
    <message>
        <source>Saving the project failed</source>
        <translation>Das Projekt konnte nicht gespeichert werden</translation>
    </message>
    <message numerus="yes">
        <source>Applied to %n variable(s).</source>
        <translation>
            <numerusform>Auf %n Variable übertragen.</numerusform>
            <numerusform>Auf %n Variablen übertragen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Skipped, another table: %1.</source>
        <translation>Übersprungen, andere Tabelle: %1.</translation>
    </message>
    <message>
        <source>Export alarms</source>
        <translation>Alarme exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Import alarms</source>
        <translation>Alarme importieren</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 in a name, area or description becomes each variable&apos;s own name.</source>
        <translation>%1 in einem Namen, Bereich oder einer Beschreibung wird zum Namen der jeweiligen Variablen.</translation>
    </message>
    <message>
        <source>Review alarms</source>
        <translation>Alarme prüfen</translation>
    </message>
    <message>
        <source>&amp;Review alarms</source>
        <translation>Alarme &amp;prüfen</translation>
    </message>
    <message numerus="yes">
        <source>%n variable(s) changed.</source>
        <translation>
            <numerusform>%n Variable geändert.</numerusform>
            <numerusform>%n Variablen geändert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) are stored otherwise than the file has them: see the details.</source>
        <translation>
            <numerusform>%n Wert wird anders gespeichert, als die Datei ihn hat: siehe die Details.</numerusform>
            <numerusform>%n Werte werden anders gespeichert, als die Datei sie hat: siehe die Details.</numerusform>
        </translation>
    </message>
    <message>
        <source>Search variables by name</source>
        <translation>Variablen nach Namen suchen</translation>
    </message>
    <message>
        <source>Applying alarm settings...</source>
        <translation>Alarmeinstellungen werden übertragen...</translation>
    </message>
    <message>
        <source>Exporting alarms...</source>
        <translation>Alarme werden exportiert...</translation>
    </message>
    <message>
        <source>Importing alarms...</source>
        <translation>Alarme werden importiert...</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>%1 wird geöffnet...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig:</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen:</translation>
    </message>
    <message>
        <source>The file changed on disk</source>
        <translation>Die Datei wurde geändert</translation>
    </message>
    <message>
        <source>%1 changed on disk. Reload it?</source>
        <translation>%1 wurde auf dem Datenträger geändert. Neu laden?</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Keep what is shown</source>
        <translation>&amp;Angezeigtes behalten</translation>
    </message>
    <message>
        <source>%1 changed on disk. Your unsaved changes are kept and laid over it at the next save.</source>
        <translation>%1 wurde auf dem Datenträger geändert. Ihre ungespeicherten Änderungen bleiben erhalten und werden beim nächsten Speichern darübergelegt.</translation>
    </message>
    <message>
        <source>&amp;Save now</source>
        <translation>&amp;Jetzt speichern</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
    <message numerus="yes">
        <source>Replace the alarm settings of %n variable(s) with those of %1? Variables whose type shows another table are skipped. Edit, Undo takes it back.</source>
        <translation>
            <numerusform>Die Alarmeinstellungen von %n Variable durch die von %1 ersetzen? Variablen, deren Typ eine andere Tabelle zeigt, werden übersprungen. Bearbeiten, Rückgängig nimmt es zurück.</numerusform>
            <numerusform>Die Alarmeinstellungen von %n Variablen durch die von %1 ersetzen? Variablen, deren Typ eine andere Tabelle zeigt, werden übersprungen. Bearbeiten, Rückgängig nimmt es zurück.</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit, Undo CSV import takes the import back.</source>
        <translation>Bearbeiten, Rückgängig: CSV-Import nimmt den Import zurück.</translation>
    </message>
    <message>
        <source>Change &amp;History</source>
        <translation>Änderungs&amp;verlauf</translation>
    </message>
</context>
<context>
    <name>vel::host::ModuleLoader</name>
    <message>
        <source>Cannot load the page module %1: %2</source>
        <translation>Das Seitenmodul %1 lässt sich nicht laden: %2</translation>
    </message>
    <message>
        <source>%1 is no page module: it has no GetInterface</source>
        <translation>%1 ist kein Seitenmodul: es hat kein GetInterface</translation>
    </message>
</context>
<context>
    <name>vel::host::Project</name>
    <message>
        <source>%1: a list of texts is expected</source>
        <translation>%1: eine Liste von Texten wird erwartet</translation>
    </message>
    <message>
        <source>%1: every choice must be a text</source>
        <translation>%1: jede Auswahl muss ein Text sein</translation>
    </message>
    <message>
        <source>definitions.hostMode: true or false is expected</source>
        <translation>definitions.hostMode: true oder false wird erwartet</translation>
    </message>
</context>
<context>
    <name>vel::host::ProjectFile</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>not enough memory to write the project</source>
        <translation>nicht genug Speicher, um das Projekt zu schreiben</translation>
    </message>
</context>
<context>
    <name>vel::host::ProjectReader</name>
    <message>
        <source>a lone surrogate (\u%1) is no character: the host cannot keep it</source>
        <translation>ein einzelnes Surrogat (\u%1) ist kein Zeichen: der Host kann es nicht behalten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is there twice</source>
        <translation>der Schlüssel &quot;%1&quot; kommt zweimal vor</translation>
    </message>
    <message>
        <source>%1: the key &quot;%2&quot; is there twice</source>
        <translation>%1: der Schlüssel &quot;%2&quot; kommt zweimal vor</translation>
    </message>
    <message>
        <source>the project must be a JSON object</source>
        <translation>das Projekt muss ein JSON-Objekt sein</translation>
    </message>
    <message>
        <source>variables[%1]: a variable must be an object</source>
        <translation>variables[%1]: eine Variable muss ein Objekt sein</translation>
    </message>
    <message>
        <source>%1.properties: the key &quot;%2&quot; is there twice</source>
        <translation>%1.properties: der Schlüssel &quot;%2&quot; kommt zweimal vor</translation>
    </message>
    <message>
        <source>&quot;variables&quot;: a list of variables is expected</source>
        <translation>&quot;variables&quot;: eine Liste von Variablen wird erwartet</translation>
    </message>
    <message>
        <source>%1.name: a name is expected</source>
        <translation>%1.name: ein Name wird erwartet</translation>
    </message>
    <message>
        <source>%1.type: unknown data type &quot;%2&quot; (known: %3)</source>
        <translation>%1.type: unbekannter Datentyp &quot;%2&quot; (bekannt: %3)</translation>
    </message>
    <message>
        <source>%1.alarming: true or false is expected</source>
        <translation>%1.alarming: true oder false wird erwartet</translation>
    </message>
    <message>
        <source>%1.properties: an object is expected</source>
        <translation>%1.properties: ein Objekt wird erwartet</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>more follows the project&apos;s object</source>
        <translation>nach dem Objekt des Projekts folgt noch etwas</translation>
    </message>
    <message>
        <source>a key in quotes is expected</source>
        <translation>ein Schlüssel in Anführungszeichen wird erwartet</translation>
    </message>
    <message>
        <source>a colon is expected</source>
        <translation>ein Doppelpunkt wird erwartet</translation>
    </message>
    <message>
        <source>a comma or &apos;}&apos; is expected</source>
        <translation>ein Komma oder &apos;}&apos; wird erwartet</translation>
    </message>
    <message>
        <source>a comma or &apos;]&apos; is expected</source>
        <translation>ein Komma oder &apos;]&apos; wird erwartet</translation>
    </message>
    <message>
        <source>\u must be followed by four hex digits</source>
        <translation>auf \u müssen vier Hexadezimalziffern folgen</translation>
    </message>
    <message>
        <source>not an escape JSON has</source>
        <translation>keine Escape-Folge, die JSON kennt</translation>
    </message>
    <message>
        <source>a text is not closed</source>
        <translation>ein Text ist nicht abgeschlossen</translation>
    </message>
    <message>
        <source>not UTF-8, or a control character in a text (write it as an escape such as \u0000)</source>
        <translation>kein UTF-8 oder ein Steuerzeichen in einem Text (als Escape-Folge wie \u0000 schreiben)</translation>
    </message>
    <message>
        <source>a number too large</source>
        <translation>eine zu große Zahl</translation>
    </message>
    <message>
        <source>a digit is expected after the decimal point</source>
        <translation>nach dem Dezimalpunkt wird eine Ziffer erwartet</translation>
    </message>
    <message>
        <source>a digit is expected in the exponent</source>
        <translation>im Exponenten wird eine Ziffer erwartet</translation>
    </message>
    <message>
        <source>illegal value</source>
        <translation>ungültiger Wert</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>%1: a control character in a text must be written as an escape (\u%2)</source>
        <translation>%1: ein Steuerzeichen in einem Text muss als Escape geschrieben werden (\u%2)</translation>
    </message>
    <message>
        <source>%1.name: &quot;%2&quot; is there twice</source>
        <translation>%1.name: &quot;%2&quot; kommt zweimal vor</translation>
    </message>
</context>
<context>
    <name>vel::host::ProjectStore</name>
    <message>
        <source>Windows code page %1</source>
        <translation>Windows-Codepage %1</translation>
    </message>
    <message>
        <source>1 text holds characters that %1 cannot show; it is kept as it is unless you edit it</source>
        <translation>1 Text enthält Zeichen, die %1 nicht darstellen kann; er bleibt, wie er ist, solange Sie ihn nicht bearbeiten</translation>
    </message>
    <message>
        <source>%1 texts hold characters that %2 cannot show; they are kept as they are unless you edit them</source>
        <translation>%1 Texte enthalten Zeichen, die %2 nicht darstellen kann; sie bleiben, wie sie sind, solange Sie sie nicht bearbeiten</translation>
    </message>
</context>
<context>
    <name>vel::host::Replay</name>
    <message>
        <source>the trace must be a file: a level alarm without a range needs the trace read twice</source>
        <translation>der Verlauf muss eine Datei sein: ein Grenzwertalarm ohne Messbereich braucht den Verlauf zweimal gelesen</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>%1 %2: the alarm-on choice &quot;%3&quot; is not one the replay knows; it raises nothing</source>
        <translation>%1 %2: die Auswahl „Alarm bei“ &quot;%3&quot; kennt die Wiedergabe nicht; der Alarm löst nie aus</translation>
    </message>
</context>
<context>
    <name>vel::host::ReplayAction</name>
    <message>
        <source>Replay &amp;trace...</source>
        <translation>&amp;Verlauf wiedergeben...</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Replay trace</source>
        <translation>Verlauf wiedergeben</translation>
    </message>
    <message>
        <source>Traces (*.csv *.txt);;All files (*)</source>
        <translation>Verläufe (*.csv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Replay failed</source>
        <translation>Die Wiedergabe ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The page module gives no page.</source>
        <translation>Das Seitenmodul liefert keine Seite.</translation>
    </message>
    <message>
        <source>Replaying the trace...</source>
        <translation>Der Verlauf wird wiedergegeben...</translation>
    </message>
    <message>
        <source>Replay cancelled.</source>
        <translation>Wiedergabe abgebrochen.</translation>
    </message>
</context>
<context>
    <name>vel::host::ReplayCommand</name>
    <message>
        <source>Replay a recorded trace against the alarm settings of a project.</source>
        <translation>Einen aufgezeichneten Verlauf gegen die Alarmeinstellungen eines Projekts abspielen.</translation>
    </message>
    <message>
        <source>The trace as CSV, long or wide form.</source>
        <translation>Der Verlauf als CSV, in langer oder breiter Form.</translation>
    </message>
    <message>
        <source>Write the report as HTML to this file.</source>
        <translation>Den Bericht als HTML in diese Datei schreiben.</translation>
    </message>
    <message>
        <source>Write the counts and figures as JSON to this file.</source>
        <translation>Die Zählungen und Kennzahlen als JSON in diese Datei schreiben.</translation>
    </message>
    <message>
        <source>Draw the trace of this variable in the HTML report.</source>
        <translation>Den Verlauf dieser Variablen im HTML-Bericht zeichnen.</translation>
    </message>
    <message>
        <source>The language of the texts (de).</source>
        <translation>Die Sprache der Texte (de).</translation>
    </message>
    <message>
        <source>The page module to load.</source>
        <translation>Das zu ladende Seitenmodul.</translation>
    </message>
    <message>
        <source>replay</source>
        <translation>replay</translation>
    </message>
    <message>
        <source>The project file.</source>
        <translation>Die Projektdatei.</translation>
    </message>
    <message>
        <source>usage: alarming-host replay --trace FILE PROJECT [--html FILE] [--json FILE] [--variable NAME]... [--language LANGUAGE]</source>
        <translation>Aufruf: alarming-host replay --trace DATEI PROJEKT [--html DATEI] [--json DATEI] [--variable NAME]... [--language SPRACHE]</translation>
    </message>
    <message>
        <source>%1: the project has no variable %2</source>
        <translation>%1: das Projekt hat keine Variable %2</translation>
    </message>
    <message>
        <source>the page module gives no page</source>
        <translation>das Seitenmodul liefert keine Seite</translation>
    </message>
    <message>
        <source>warning: the project has no variable %1; its samples are skipped</source>
        <translation>Warnung: das Projekt hat keine Variable %1; ihre Werte werden übersprungen</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n activation(s) of %1 alarms; %2 per 10 minutes on average, %3 at most.</source>
        <translation>
            <numerusform>%n Auslösung von %1 Alarmen; im Mittel %2 je 10 Minuten, höchstens %3.</numerusform>
            <numerusform>%n Auslösungen von %1 Alarmen; im Mittel %2 je 10 Minuten, höchstens %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vel::host::ReplayDock</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Activations</source>
        <translation>Auslösungen</translation>
    </message>
    <message>
        <source>Per %1 min, average (target %2)</source>
        <translation>Je %1 min, Mittel (Ziel %2)</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Höchstwert</translation>
    </message>
    <message>
        <source>Floods (over %1)</source>
        <translation>Alarmfluten (über %1)</translation>
    </message>
    <message>
        <source>Time in flood</source>
        <translation>Zeit in Alarmflut</translation>
    </message>
    <message>
        <source>Top %1&apos;s share</source>
        <translation>Anteil der %1 häufigsten</translation>
    </message>
    <message>
        <source>%1 (target %2)</source>
        <translation>%1 (Ziel %2)</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>(no area)</source>
        <translation>(kein Bereich)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sample(s) over %2.</source>
        <translation>
            <numerusform>%1: %n Wert über %2.</numerusform>
            <numerusform>%1: %n Werte über %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>The project has no variable %1; its samples were skipped.</source>
        <translation>Das Projekt hat keine Variable %1; ihre Werte wurden übersprungen.</translation>
    </message>
    <message>
        <source>No trace replayed yet.</source>
        <translation>Noch kein Verlauf wiedergegeben.</translation>
    </message>
</context>
<context>
    <name>vel::host::ReplayPane</name>
    <message>
        <source>Replay trace</source>
        <translation>Verlauf wiedergeben</translation>
    </message>
    <message>
        <source>Traces (*.csv *.txt);;All files (*)</source>
        <translation>Verläufe (*.csv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Reading the trace...</source>
        <translation>Der Verlauf wird gelesen...</translation>
    </message>
    <message>
        <source>Reading the trace was cancelled.</source>
        <translation>Das Lesen des Verlaufs wurde abgebrochen.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sample(s) of %2 over %3.</source>
        <translation>
            <numerusform>%1: %n Wert von %2 über %3.</numerusform>
            <numerusform>%1: %n Werte von %2 über %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>Alarming is off: no alarm is raised.</source>
        <translation>Alarming ist aus: kein Alarm wird ausgelöst.</translation>
    </message>
    <message>
        <source>No alarm is enabled.</source>
        <translation>Kein Alarm ist aktiviert.</translation>
    </message>
    <message>
        <source>Deadbands are of the variable&apos;s range, %1 to %2.</source>
        <translation>Die Totbänder beziehen sich auf den Messbereich der Variablen, %1 bis %2.</translation>
    </message>
    <message>
        <source>Deadbands are of the range the trace shows, %1 to %2.</source>
        <translation>Die Totbänder beziehen sich auf den Bereich, den der Verlauf zeigt, %1 bis %2.</translation>
    </message>
    <message>
        <source>The trace shows a single value: the deadbands are 0.</source>
        <translation>Der Verlauf zeigt nur einen Wert: die Totbänder sind 0.</translation>
    </message>
    <message numerus="yes">
        <source>Deadband %1 % for %2: %n activation(s), none chattering</source>
        <translation>
            <numerusform>Totband %1 % für %2: %n Auslösung, keine flatternd</numerusform>
            <numerusform>Totband %1 % für %2: %n Auslösungen, keine flatternd</numerusform>
        </translation>
    </message>
    <message>
        <source>Puts this deadband into the page; OK stores it, Cancel drops it.</source>
        <translation>Übernimmt dieses Totband in die Seite; OK speichert es, Abbrechen verwirft es.</translation>
    </message>
</context>
<context>
    <name>vel::host::ReplayReport</name>
    <message numerus="yes">
        <source>%n period(s) of %1 s</source>
        <translation>
            <numerusform>%n Zeitraum von %1 s</numerusform>
            <numerusform>%n Zeiträume von %1 s</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: the trace with its limits and the active periods</source>
        <translation>%1: der Verlauf mit seinen Grenzwerten und den aktiven Zeiten</translation>
    </message>
    <message>
        <source>Alarm replay of %1</source>
        <translation>Alarm-Wiedergabe von %1</translation>
    </message>
    <message>
        <source>%1 samples from %2 to %3, against the alarm settings of %4.</source>
        <translation>%1 Werte von %2 bis %3, gegen die Alarmeinstellungen von %4.</translation>
    </message>
    <message>
        <source>Not in the project, skipped: %1</source>
        <translation>Nicht im Projekt, übersprungen: %1</translation>
    </message>
    <message>
        <source>Rates</source>
        <translation>Raten</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Activations</source>
        <translation>Auslösungen</translation>
    </message>
    <message>
        <source>Average per 10 minutes (target %1)</source>
        <translation>Mittel je 10 Minuten (Ziel %1)</translation>
    </message>
    <message>
        <source>Peak per 10 minutes</source>
        <translation>Höchstwert je 10 Minuten</translation>
    </message>
    <message>
        <source>Floods (over %1)</source>
        <translation>Alarmfluten (über %1)</translation>
    </message>
    <message>
        <source>Time in flood</source>
        <translation>Zeit in Alarmflut</translation>
    </message>
    <message>
        <source>Top %1 alarms&apos; share</source>
        <translation>Anteil der %1 häufigsten Alarme</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Ganzes Projekt</translation>
    </message>
    <message>
        <source>(no area)</source>
        <translation>(kein Bereich)</translation>
    </message>
    <message>
        <source>Priorities by activations</source>
        <translation>Prioritäten nach Auslösungen</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Activations per 10 minutes by area</source>
        <translation>Auslösungen je 10 Minuten nach Bereich</translation>
    </message>
    <message>
        <source>%1: activations per period, the target and the flood line</source>
        <translation>%1: Auslösungen je Zeitraum, das Ziel und die Flutgrenze</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Chattering</source>
        <translation>Flattern</translation>
    </message>
    <message>
        <source>Fleeting</source>
        <translation>Flüchtig</translation>
    </message>
    <message>
        <source>Time in alarm (s)</source>
        <translation>Zeit im Alarm (s)</translation>
    </message>
    <message>
        <source>Longest (s)</source>
        <translation>Längste (s)</translation>
    </message>
    <message>
        <source>Stale</source>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Suggested deadband</source>
        <translation>Vorgeschlagenes Totband</translation>
    </message>
    <message>
        <source>%1 % (%2 activations)</source>
        <translation>%1 % (%2 Auslösungen)</translation>
    </message>
    <message>
        <source>none of the candidates</source>
        <translation>keiner der Kandidaten</translation>
    </message>
    <message>
        <source>%1 %, off target</source>
        <translation>%1 %, abseits des Ziels</translation>
    </message>
</context>
<context>
    <name>vel::host::ReplayResultModel</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 d %2</source>
        <translation>%1 T %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>%1 % (%2)</source>
        <translation>%1 % (%2)</translation>
    </message>
    <message>
        <source>The smallest deadband, in percent of span, with which this alarm would not chatter, and the activations it would then give</source>
        <translation>Das kleinste Totband in Prozent des Bereichs, mit dem dieser Alarm nicht flattern würde, und die Auslösungen, die er dann hätte</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Activations</source>
        <translation>Auslösungen</translation>
    </message>
    <message>
        <source>Chattering</source>
        <translation>Flattern</translation>
    </message>
    <message>
        <source>Fleeting</source>
        <translation>Flüchtig</translation>
    </message>
    <message>
        <source>Time in alarm</source>
        <translation>Zeit im Alarm</translation>
    </message>
    <message>
        <source>Longest</source>
        <translation>Längste</translation>
    </message>
    <message>
        <source>Stale</source>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Suggested deadband</source>
        <translation>Vorgeschlagenes Totband</translation>
    </message>
</context>
<context>
    <name>vel::host::Review</name>
    <message>
        <source>the limit %1 is outside the range of the type, %2 to %3</source>
        <translation>der Grenzwert %1 liegt außerhalb des Bereichs des Typs, %2 bis %3</translation>
    </message>
    <message>
        <source>%1 at %2 is not below %3 at %4: the levels should fall from HI_HI to LO_LO</source>
        <translation>%1 mit %2 liegt nicht unter %3 mit %4: die Grenzwerte sollten von HI_HI bis LO_LO fallen</translation>
    </message>
    <message>
        <source>the store holds the limit %1, outside %2 to %3 of the type %4; the dialog shows %5</source>
        <translation>gespeichert ist der Grenzwert %1, außerhalb von %2 bis %3 des Typs %4; der Dialog zeigt %5</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is also the name of %2 in this variable</source>
        <translation>der Name „%1“ ist auch der Name von %2 in dieser Variablen</translation>
    </message>
    <message>
        <source>the alarm has no name</source>
        <translation>der Alarm hat keinen Namen</translation>
    </message>
    <message>
        <source>the alarm has no description</source>
        <translation>der Alarm hat keine Beschreibung</translation>
    </message>
    <message>
        <source>the deadband is 0: the alarm may come and go with every small change around the limit</source>
        <translation>das Totband ist 0: der Alarm kann bei jeder kleinen Änderung um den Grenzwert kommen und gehen</translation>
    </message>
    <message>
        <source>the time of the rate of change is 0</source>
        <translation>die Zeit der Änderungsrate ist 0</translation>
    </message>
    <message numerus="yes">
        <source>%n alarm(s) enabled, but alarming is off for this variable: none of them is raised</source>
        <translation>
            <numerusform>%n Alarm aktiviert, aber die Alarmierung dieser Variablen ist aus: er wird nie ausgelöst</numerusform>
            <numerusform>%n Alarme aktiviert, aber die Alarmierung dieser Variablen ist aus: keiner wird ausgelöst</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the name &quot;%1&quot; is also used in %n other variable(s), such as %2</source>
        <translation>
            <numerusform>der Name „%1“ wird auch in %n anderen Variablen verwendet: %2</numerusform>
            <numerusform>der Name „%1“ wird auch in %n anderen Variablen verwendet, etwa %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>the area %1 has %2 alarms: each priority band should have fewer than the band below it</source>
        <translation>der Bereich %1 hat %2 Alarme: jedes Prioritätsband sollte weniger haben als das Band darunter</translation>
    </message>
    <message>
        <source>the project has %1 alarms: each priority band should have fewer than the band below it</source>
        <translation>das Projekt hat %1 Alarme: jedes Prioritätsband sollte weniger haben als das Band darunter</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that %2 cannot show: the dialog shows &quot;%3&quot;; it is kept as it is unless it is edited</source>
        <translation>&quot;%1&quot; enthält Zeichen, die %2 nicht darstellen kann: der Dialog zeigt &quot;%3&quot;; der Text bleibt, wie er ist, solange er nicht bearbeitet wird</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewBaseline</name>
    <message>
        <source>the approved file has no such variable</source>
        <translation>die freigegebene Datei hat keine solche Variable</translation>
    </message>
    <message>
        <source>the approved file has this variable; the project has it no more</source>
        <translation>die freigegebene Datei hat diese Variable; das Projekt hat sie nicht mehr</translation>
    </message>
    <message>
        <source>the approved file has this variable as %1, with the same settings</source>
        <translation>die freigegebene Datei hat diese Variable als %1, mit denselben Einstellungen</translation>
    </message>
    <message>
        <source>differs from the approved file: %1</source>
        <translation>weicht von der freigegebenen Datei ab: %1</translation>
    </message>
    <message>
        <source>alarming is off, in the approved file on: none of the variable&apos;s alarms is raised</source>
        <translation>Alarmierung ist aus, in der freigegebenen Datei ein: keiner der Alarme der Variable wird ausgelöst</translation>
    </message>
    <message>
        <source>the approved file has this alarm enabled; the project has no such alarm</source>
        <translation>die freigegebene Datei hat diesen Alarm aktiviert; das Projekt hat keinen solchen Alarm</translation>
    </message>
    <message>
        <source>enabled, and the approved file has no such alarm</source>
        <translation>aktiviert, und die freigegebene Datei hat keinen solchen Alarm</translation>
    </message>
    <message>
        <source>disabled; the approved file has it enabled</source>
        <translation>deaktiviert; die freigegebene Datei hat ihn aktiviert</translation>
    </message>
    <message>
        <source>the priority is raised from %1 to %2, above the approved one</source>
        <translation>die Priorität ist von %1 auf %2 erhöht, über die freigegebene</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewCommand</name>
    <message>
        <source>Review the alarms of every variable of a project.</source>
        <translation>Die Alarme aller Variablen eines Projekts prüfen.</translation>
    </message>
    <message>
        <source>Write the report as HTML to this file.</source>
        <translation>Den Bericht als HTML in diese Datei schreiben.</translation>
    </message>
    <message>
        <source>Write the findings and figures as JSON to this file.</source>
        <translation>Die Befunde und Kennzahlen als JSON in diese Datei schreiben.</translation>
    </message>
    <message>
        <source>Exit with 1 when a finding has this level or a higher one: info, warning or error.</source>
        <translation>Mit 1 enden, wenn ein Befund diese oder eine höhere Stufe hat: info, warning oder error.</translation>
    </message>
    <message>
        <source>The language of the texts (de).</source>
        <translation>Die Sprache der Texte (de).</translation>
    </message>
    <message>
        <source>The page module to load.</source>
        <translation>Das zu ladende Seitenmodul.</translation>
    </message>
    <message>
        <source>review</source>
        <translation>review</translation>
    </message>
    <message>
        <source>The project file.</source>
        <translation>Die Projektdatei.</translation>
    </message>
    <message>
        <source>the page module gives no page</source>
        <translation>das Seitenmodul liefert keine Seite</translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s) in %1 variables.</source>
        <translation>
            <numerusform>%n Befund in %1 Variablen.</numerusform>
            <numerusform>%n Befunde in %1 Variablen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Compare with this approved project file: what departs from it is a finding.</source>
        <translation>Mit dieser freigegebenen Projektdatei vergleichen: was von ihr abweicht, ist ein Befund.</translation>
    </message>
    <message>
        <source>usage: alarming-host review PROJECT [--baseline APPROVED] [--html FILE] [--json FILE] [--fail-on info|warning|error] [--language LANGUAGE]</source>
        <translation>Aufruf: alarming-host review PROJEKT [--baseline FREIGEGEBEN] [--html DATEI] [--json DATEI] [--fail-on info|warning|error] [--language SPRACHE]</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewFinding</name>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>info</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewFindingModel</name>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewPanel</name>
    <message>
        <source>&amp;Review again</source>
        <translation>&amp;Erneut prüfen</translation>
    </message>
    <message>
        <source>%1 %2 % (target %3 %)</source>
        <translation>%1 %2 % (Ziel %3 %)</translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s) in %1 variables; %2 enabled alarms: %3</source>
        <translation>
            <numerusform>%n Befund in %1 Variablen; %2 aktivierte Alarme: %3</numerusform>
            <numerusform>%n Befunde in %1 Variablen; %2 aktivierte Alarme: %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Not reviewed yet.</source>
        <translation>Noch nicht geprüft.</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewReport</name>
    <message>
        <source>priority %1 to %2</source>
        <translation>Priorität %1 bis %2</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message numerus="yes">
        <source>%n other area(s)</source>
        <translation>
            <numerusform>%n weiterer Bereich</numerusform>
            <numerusform>%n weitere Bereiche</numerusform>
        </translation>
    </message>
    <message>
        <source>No enabled alarms.</source>
        <translation>Keine aktivierten Alarme.</translation>
    </message>
    <message>
        <source>Enabled alarms per area</source>
        <translation>Aktivierte Alarme je Bereich</translation>
    </message>
    <message>
        <source>Alarm review of %1</source>
        <translation>Alarmprüfung von %1</translation>
    </message>
    <message>
        <source>level</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>rate of change</source>
        <translation>Änderungsrate</translation>
    </message>
    <message>
        <source>bad status</source>
        <translation>schlechter Status</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>boolesch</translation>
    </message>
    <message>
        <source>bit array</source>
        <translation>Bitfeld</translation>
    </message>
    <message>
        <source>(no area)</source>
        <translation>(kein Bereich)</translation>
    </message>
    <message>
        <source>Priority bands</source>
        <translation>Prioritätsbänder</translation>
    </message>
    <message>
        <source>Alarms per area</source>
        <translation>Alarme je Bereich</translation>
    </message>
    <message>
        <source>Alarms per kind</source>
        <translation>Alarme je Art</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Enabled alarms</source>
        <translation>Aktivierte Alarme</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>No findings.</source>
        <translation>Keine Befunde.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>%1 variables, %2 enabled alarms on variables with alarming on; %3 errors, %4 warnings, %5 info.</source>
        <translation>%1 Variablen, %2 aktivierte Alarme auf Variablen mit eingeschalteter Alarmierung; %3 Fehler, %4 Warnungen, %5 Hinweise.</translation>
    </message>
    <message numerus="yes">
        <source>%n alarm(s)</source>
        <translation>
            <numerusform>%n Alarm</numerusform>
            <numerusform>%n Alarme</numerusform>
        </translation>
    </message>
    <message>
        <source>Enabled alarms per priority band</source>
        <translation>Aktivierte Alarme je Prioritätsband</translation>
    </message>
    <message>
        <source>Compared with the approved file %1.</source>
        <translation>Verglichen mit der freigegebenen Datei %1.</translation>
    </message>
    <message>
        <source>The share of the enabled alarms in each band. Each band should have fewer alarms than the band below it; the target shares are for the alarms as they are annunciated, weighted by how often they fire, which a replay of a trace shows.</source>
        <translation>Der Anteil der aktivierten Alarme in jedem Band. Jedes Band sollte weniger Alarme haben als das Band darunter; die Zielanteile gelten für die Alarme, wie sie gemeldet werden, gewichtet nach ihrer Häufigkeit, die eine Wiedergabe einer Aufzeichnung zeigt.</translation>
    </message>
</context>
<context>
    <name>vel::host::ReviewSettings</name>
    <message>
        <source>low</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>mittel</translation>
    </message>
    <message>
        <source>high</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>review: an object is expected</source>
        <translation>review: ein Objekt wird erwartet</translation>
    </message>
    <message>
        <source>review.tolerance: a number of percentage points from 0 to 100 is expected</source>
        <translation>review.tolerance: eine Zahl von Prozentpunkten von 0 bis 100 wird erwartet</translation>
    </message>
    <message>
        <source>review.bands: a list of bands is expected</source>
        <translation>review.bands: eine Liste von Bändern wird erwartet</translation>
    </message>
    <message>
        <source>%1.name: a name is expected</source>
        <translation>%1.name: ein Name wird erwartet</translation>
    </message>
    <message>
        <source>%1.to: a whole number from %2 to %3 is expected</source>
        <translation>%1.to: eine ganze Zahl von %2 bis %3 wird erwartet</translation>
    </message>
    <message>
        <source>%1.target: a percentage from 0 to 100 is expected</source>
        <translation>%1.target: ein Prozentsatz von 0 bis 100 wird erwartet</translation>
    </message>
    <message>
        <source>review.bands: the last band must end at %1</source>
        <translation>review.bands: das letzte Band muss bei %1 enden</translation>
    </message>
    <message>
        <source>review.bands: the targets add up to %1 instead of 100</source>
        <translation>review.bands: die Ziele ergeben zusammen %1 statt 100</translation>
    </message>
    <message>
        <source>review.baseline: the path of the approved project file is expected</source>
        <translation>review.baseline: der Pfad der freigegebenen Projektdatei wird erwartet</translation>
    </message>
</context>
<context>
    <name>vel::host::TraceReader</name>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>the trace is empty</source>
        <translation>der Verlauf ist leer</translation>
    </message>
    <message>
        <source>the header names no variable: it should be time,variable,value[,quality] or time,&lt;variable&gt;,&lt;variable&gt;,...</source>
        <translation>die Kopfzeile nennt keine Variable: sie sollte time,variable,value[,quality] oder time,&lt;Variable&gt;,&lt;Variable&gt;,... lauten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time (ISO 8601 or seconds)</source>
        <translation>&quot;%1&quot; ist keine Zeit (ISO 8601 oder Sekunden)</translation>
    </message>
    <message>
        <source>the time %1 is before the time of the record before</source>
        <translation>die Zeit %1 liegt vor der Zeit des vorigen Datensatzes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>&quot;%1&quot; ist keine Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a truth value (true, false, 1 or 0)</source>
        <translation>&quot;%1&quot; ist kein Wahrheitswert (true, false, 1 oder 0)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a bit array of 32 bits (decimal or 0x and hexadecimal)</source>
        <translation>&quot;%1&quot; ist kein Bitfeld mit 32 Bit (dezimal oder 0x und hexadezimal)</translation>
    </message>
    <message>
        <source>the record has more fields than the header</source>
        <translation>der Datensatz hat mehr Felder als die Kopfzeile</translation>
    </message>
    <message>
        <source>the record should have 3 or 4 fields: time, variable, value and quality</source>
        <translation>der Datensatz sollte 3 oder 4 Felder haben: Zeit, Variable, Wert und Qualität</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a quality (good, uncertain, bad or a code of 0 to 255)</source>
        <translation>&quot;%1&quot; ist keine Qualität (good, uncertain, bad oder ein Code von 0 bis 255)</translation>
    </message>
    <message>
        <source>the value is missing; only a bad sample may have none</source>
        <translation>der Wert fehlt; nur ein schlechter Wert darf keinen haben</translation>
    </message>
</context>
<context>
    <name>vel::host::TransferProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vel::host::VariableListModel</name>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Alarming</source>
        <translation>Alarmierung</translation>
    </message>
    <message>
        <source>Enabled alarms</source>
        <translation>Aktive Alarme</translation>
    </message>
    <message numerus="yes">
        <source>... (%n characters in all)</source>
        <translation>
            <numerusform>... (insgesamt %n Zeichen)</numerusform>
            <numerusform>... (insgesamt %n Zeichen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vel::host::VariablePropertiesDialog</name>
    <message>
        <source>Variable Properties - %1</source>
        <translation>Variableneigenschaften - %1</translation>
    </message>
    <message>
        <source>Alarming</source>
        <translation>Alarmierung</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Datentyp:</translation>
    </message>
    <message>
        <source>Saving the project failed</source>
        <translation>Das Projekt konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>There is no help for this page.</source>
        <translation>Für diese Seite gibt es keine Hilfe.</translation>
    </message>
    <message>
        <source>Discard the changes to %1?</source>
        <translation>Die Änderungen an %1 verwerfen?</translation>
    </message>
    <message>
        <source>%1 limit %2 is outside %3 and will be stored as %4</source>
        <translation>Der Grenzwert %2 von %1 liegt außerhalb von %3 und wird als %4 gespeichert</translation>
    </message>
    <message>
        <source>%1 limit %2 is rounded for %3 and will be stored as %4</source>
        <translation>Der Grenzwert %2 von %1 wird für %3 gerundet und als %4 gespeichert</translation>
    </message>
    <message>
        <source>%1 priority %2 is outside %3 to %4 and will be stored as %5</source>
        <translation>Die Priorität %2 von %1 liegt außerhalb von %3 bis %4 und wird als %5 gespeichert</translation>
    </message>
    <message>
        <source>%1 %2 will be stored as %3</source>
        <translation>%1 %2 wird als %3 gespeichert</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&amp;Replay...</source>
        <translation>&amp;Wiedergabe...</translation>
    </message>
</context>
<context>
    <name>vel::variable::dialog::plugins::CellClipboard</name>
    <message>
        <source>%1 is not taken: %2</source>
        <translation>%1 wird nicht angenommen: %2</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 is above %2</source>
        <translation>%1 liegt über %2</translation>
    </message>
    <message>
        <source>%1 is below %2</source>
        <translation>%1 liegt unter %2</translation>
    </message>
    <message>
        <source>%1 is not one of %2</source>
        <translation>%1 ist nicht unter %2</translation>
    </message>
    <message>
        <source>%1 cannot be typed here</source>
        <translation>%1 kann hier nicht eingegeben werden</translation>
    </message>
    <message>
        <source>%1 cannot be stored</source>
        <translation>%1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>1 cell was not pasted: %1</source>
        <translation>1 Zelle wurde nicht eingefügt: %1</translation>
    </message>
    <message>
        <source>%1 cells were not pasted: %2</source>
        <translation>%1 Zellen wurden nicht eingefügt: %2</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>row %1, %2: %3</source>
        <translation>Zeile %1, %2: %3</translation>
    </message>
</context>
<context>
    <name>vel::variable::dialog::plugins::NarrowTextHint</name>
    <message>
        <source>Windows code page %1</source>
        <translation>Windows-Codepage %1</translation>
    </message>
    <message>
        <source>%1 cannot be stored: %2 has no such character</source>
        <translation>%1 kann nicht gespeichert werden: %2 hat dieses Zeichen nicht</translation>
    </message>
</context>
<context>
    <name>vel::variable::dialog::plugins::RangeHint</name>
    <message>
        <source>%1 to %2%3</source>
        <translation>%1 bis %2%3</translation>
    </message>
    <message>
        <source>A whole number</source>
        <translation>Eine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 or more%2</source>
        <translation>%1 oder mehr%2</translation>
    </message>
    <message>
        <source>A number with up to %1 decimals</source>
        <translation>Eine Zahl mit bis zu %1 Nachkommastellen</translation>
    </message>
    <message>
        <source>0x and up to 8 hexadecimal digits</source>
        <translation>0x und bis zu 8 Hexadezimalziffern</translation>
    </message>
</context>
</TS>
