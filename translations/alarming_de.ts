<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de_DE">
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
        <source>The variable %1 is no longer in the project.</source>
        <translation>Die Variable %1 ist nicht mehr im Projekt.</translation>
    </message>
</context>
<context>
    <name>vel::host::Project</name>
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
</context>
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
        <source>Configure the alarms of a project's variables.</source>
        <translation>Die Alarme der Variablen eines Projekts einrichten.</translation>
    </message>
    <message>
        <source>The page module to load.</source>
        <translation>Das zu ladende Seitenmodul.</translation>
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
        <source>The project file.</source>
        <translation>Die Projektdatei.</translation>
    </message>
    <message>
        <source>--screenshot needs --variable and a project</source>
        <translation>--screenshot braucht --variable und ein Projekt</translation>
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
</TS>