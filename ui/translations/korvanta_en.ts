<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>korvanta::TFmInfo</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>een Huvelstam productie</source>
        <translation>a Huvelstam production</translation>
    </message>
    <message>
        <source>Versie:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Copyright © 2026 Huvelstam</source>
        <translation>Copyright © 2026 Huvelstam</translation>
    </message>
    <message>
        <source>Korvanta is een freeware utility voor het berekenen van de meest efficiënte RAR bestandsgrootte voor het posten van RAR en PAR2 bestanden op usenet.</source>
        <translation>Korvanta is a freeware utility that calculates the most efficient RAR file size for posting RAR and PAR2 files to Usenet.</translation>
    </message>
    <message>
        <source>Korvanta</source>
        <translation>Korvanta</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>korvanta::TFmMain</name>
    <message>
        <source>Gewenste grootte RAR bestanden:</source>
        <translation>Desired size of the RAR files:</translation>
    </message>
    <message>
        <source>Aantal yEnc lines:</source>
        <translation>Number of yEnc lines:</translation>
    </message>
    <message>
        <source>Meest efficiënte instellingen</source>
        <translation>Most efficient settings</translation>
    </message>
    <message>
        <source>RAR bestandsgrootte (bytes):</source>
        <translation>RAR file size (bytes):</translation>
    </message>
    <message>
        <source>PAR2 block size:</source>
        <translation>PAR2 block size:</translation>
    </message>
    <message>
        <source>Aantal blocks per RAR bestand:</source>
        <translation>Number of blocks per RAR file:</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Sluiten</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message>
        <source>&amp;Bereken meest efficiënte instellingen</source>
        <translation>&amp;Calculate most efficient settings</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Eenheid van de gewenste grootte</source>
        <translation>Unit of the desired size</translation>
    </message>
    <message>
        <source>Kopieer de RAR bestandsgrootte</source>
        <translation>Copy the RAR file size</translation>
    </message>
    <message>
        <source>Kopieer de PAR2 block size</source>
        <translation>Copy the PAR2 block size</translation>
    </message>
    <message>
        <source>&amp;Post...</source>
        <translation>&amp;Post...</translation>
    </message>
</context>
<context>
    <name>korvanta::TFmPost</name>
    <message>
        <source>Post plannen</source>
        <translation>Plan a post</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>Grootte van de post:</source>
        <translation>Size of the post:</translation>
    </message>
    <message>
        <source>Eenheid van de grootte van de post</source>
        <translation>Unit of the size of the post</translation>
    </message>
    <message>
        <source>&amp;Bestanden...</source>
        <translation>&amp;Files...</translation>
    </message>
    <message>
        <source>&amp;Map...</source>
        <translation>F&amp;older...</translation>
    </message>
    <message>
        <source>Naam:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Herstel (%):</source>
        <translation>Recovery (%):</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>RAR bestanden:</source>
        <translation>RAR files:</translation>
    </message>
    <message>
        <source>PAR2 blocks in de set:</source>
        <translation>PAR2 blocks in the set:</translation>
    </message>
    <message>
        <source>Herstelbestanden:</source>
        <translation>Recovery files:</translation>
    </message>
    <message>
        <source>Te uploaden:</source>
        <translation>To upload:</translation>
    </message>
    <message>
        <source>rar:</source>
        <translation>rar:</translation>
    </message>
    <message>
        <source>Kopieer de rar opdracht</source>
        <translation>Copy the rar command</translation>
    </message>
    <message>
        <source>par2:</source>
        <translation>par2:</translation>
    </message>
    <message>
        <source>Kopieer de par2 opdracht</source>
        <translation>Copy the par2 command</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>korvanta::TUpDown</name>
    <message>
        <source>Meer</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Minder</source>
        <translation>Less</translation>
    </message>
</context>
</TS>
