<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>QObject</name>
    <message>
        <source>Level/Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deadband/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm levels should be HI_HI &gt; HI &gt; LO &gt; LO_LO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate event on value change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On user input only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate of Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ack Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarms should have unique names.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>no variable &quot;%1&quot; in the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrote %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export or import the alarm settings of a project as CSV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page module to load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export or import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: alarming-host %1 --csv FILE PROJECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure the alarms of a project&apos;s variables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language of the texts (de).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Render the dialog of --variable to a PNG file and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The variable to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--screenshot needs --variable and a project</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::AlarmTransfer</name>
    <message>
        <source>line %1: %2 &quot;%3&quot;: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true or false is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number from 0 to 4294967295 is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this alarm has no such setting; leave the cell empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line 1: the header must be: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2 fields expected, %3 found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: the project has no variable &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: the variable &quot;%2&quot; (%3) has no alarm &quot;%4&quot;; it has %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: the alarm &quot;%2&quot; of &quot;%3&quot; is there twice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::Csv</name>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quote inside a field that is not quoted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text after the closing quote of a field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::HelpBrowser</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::MainWindow</name>
    <message>
        <source>Alarming host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export alarms as CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import alarms from CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply alarm settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo apply alarm settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarming host - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n variable(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply alarm settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the selected variables the alarm settings of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the variables to give them to first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Replace the alarm settings of %n variable(s) with those of %1? Variables whose type shows another table are skipped. You can undo this once.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Saving the project failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Applied to %n variable(s).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Skipped, another table: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The variable %1 is no longer in the project.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::ModuleLoader</name>
    <message>
        <source>Cannot load the page module %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no page module: it has no GetInterface</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::Project</name>
    <message>
        <source>line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a list of texts is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: every choice must be a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the project must be a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;variables&quot;: a list of variables is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a variable must be an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.name: a name is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.name: &quot;%2&quot; is there twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.type: unknown data type &quot;%2&quot; (known: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.alarming: true or false is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.properties: an object is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>definitions.hostMode: true or false is expected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::VariableListModel</name>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled alarms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vel::host::VariablePropertiesDialog</name>
    <message>
        <source>Variable Properties - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving the project failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no help for this page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
