<?xml version='1.0' encoding='utf-8'?>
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
        <source>no variable "%1" in the project</source>
        <translation>keine Variable "%1" im Projekt</translation>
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
        <source>Configure the alarms of a project's variables.</source>
        <translation>Die Alarme der Variablen eines Projekts einrichten.</translation>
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
</context>
<context>
    <name>vel::host::AlarmTransfer</name>
    <message>
        <source>line %1: %2 "%3": %4</source>
        <translation>Zeile %1: %2 "%3": %4</translation>
    </message>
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
        <source>line 1: the header must be: %1</source>
        <translation>Zeile 1: die Kopfzeile muss lauten: %1</translation>
    </message>
    <message>
        <source>line %1: %2 fields expected, %3 found</source>
        <translation>Zeile %1: %2 Felder erwartet, %3 gefunden</translation>
    </message>
    <message>
        <source>line %1: the project has no variable "%2"</source>
        <translation>Zeile %1: das Projekt hat keine Variable "%2"</translation>
    </message>
    <message>
        <source>line %1: the variable "%2" (%3) has no alarm "%4"; it has %5</source>
        <translation>Zeile %1: die Variable "%2" (%3) hat keinen Alarm "%4"; sie hat %5</translation>
    </message>
    <message>
        <source>line %1: the alarm "%2" of "%3" is there twice</source>
        <translation>Zeile %1: der Alarm "%2" von "%3" kommt zweimal vor</translation>
    </message>
    <message>
        <source>line %1: the file changed while it was read</source>
        <translation>Zeile %1: die Datei hat sich beim Lesen geändert</translation>
    </message>
</context>
<context>
    <name>vel::host::Csv</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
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
        <source>&amp;Undo apply alarm settings</source>
        <translation>Übertragen der Alarmeinstellungen &amp;rückgängig machen</translation>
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
            <numerusform>%n Variable</numerusform><numerusform>%n Variablen</numerusform></translation>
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
    <message numerus="yes">
        <source>Replace the alarm settings of %n variable(s) with those of %1? Variables whose type shows another table are skipped. You can undo this once.</source>
        <translation>
            <numerusform>Die Alarmeinstellungen von %n Variable durch die von %1 ersetzen? Variablen, deren Typ eine andere Tabelle zeigt, werden übersprungen. Sie können dies einmal rückgängig machen.</numerusform><numerusform>Die Alarmeinstellungen von %n Variablen durch die von %1 ersetzen? Variablen, deren Typ eine andere Tabelle zeigt, werden übersprungen. Sie können dies einmal rückgängig machen.</numerusform></translation>
    </message>
    <message>
        <source>Saving the project failed</source>
        <translation>Das Projekt konnte nicht gespeichert werden</translation>
    </message>
    <message numerus="yes">
        <source>Applied to %n variable(s).</source>
        <translation>
            <numerusform>Auf %n Variable übertragen.</numerusform><numerusform>Auf %n Variablen übertragen.</numerusform></translation>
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
        <source>The variable %1 is no longer in the project.</source>
        <translation>Die Variable %1 ist nicht mehr im Projekt.</translation>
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
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>%1: a list of texts is expected</source>
        <translation>%1: eine Liste von Texten wird erwartet</translation>
    </message>
    <message>
        <source>%1: every choice must be a text</source>
        <translation>%1: jede Auswahl muss ein Text sein</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the project must be a JSON object</source>
        <translation>das Projekt muss ein JSON-Objekt sein</translation>
    </message>
    <message>
        <source>"variables": a list of variables is expected</source>
        <translation>"variables": eine Liste von Variablen wird erwartet</translation>
    </message>
    <message>
        <source>%1: a variable must be an object</source>
        <translation>%1: eine Variable muss ein Objekt sein</translation>
    </message>
    <message>
        <source>%1.name: a name is expected</source>
        <translation>%1.name: ein Name wird erwartet</translation>
    </message>
    <message>
        <source>%1.name: "%2" is there twice</source>
        <translation>%1.name: "%2" kommt zweimal vor</translation>
    </message>
    <message>
        <source>%1.type: unknown data type "%2" (known: %3)</source>
        <translation>%1.type: unbekannter Datentyp "%2" (bekannt: %3)</translation>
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
        <source>definitions.hostMode: true or false is expected</source>
        <translation>definitions.hostMode: true oder false wird erwartet</translation>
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
</context>
</TS>