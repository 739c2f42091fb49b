<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CellInspector</name>
    <message>
        <source>Caption</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>none; row captions from Settings.ini</source>
        <translation>keins; Zeilenbeschriftungen aus Settings.ini</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Text form</source>
        <translation>Textform</translation>
    </message>
    <message>
        <source>Offset in record</source>
        <translation>Offset im Datensatz</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>%1 (row %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <source>Image offset</source>
        <translation>Offset im Abbild</translation>
    </message>
    <message>
        <source>Stored bytes</source>
        <translation>Gespeicherte Bytes</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Read as</source>
        <translation>Gelesen als</translation>
    </message>
    <message>
        <source>Always saved as</source>
        <translation>Immer gespeichert als</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>never: this record is shown only</source>
        <translation>nie: dieser Datensatz wird nur angezeigt</translation>
    </message>
    <message>
        <source>Other file</source>
        <translation>Andere Datei</translation>
    </message>
</context>
<context>
    <name>TextureFileDialogs</name>
    <message>
        <source>TM2 textures (*.tm2)</source>
        <translation>TM2-Texturen (*.tm2)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>BMP pictures (*.bmp)</source>
        <translation>BMP-Bilder (*.bmp)</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>missing argument</source>
        <translation>Argument fehlt</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>Option %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>A disc image (plain ISO, CSO or ZSO, recognised by its content) goes wherever GAME.DTZ does: the command
      works on the GAME.DTZ inside it; --path PATH-IN-IMAGE (DATA/GAME.DTZ) picks one when it holds several.
      A save writes it where it lies on the disc when it fits there, and otherwise writes nothing unless
      --move-if-needed moves it to the end of the image; the first save keeps IMAGE.GAME.DTZ.bak.</source>
        <translation>Ein Disc-Image (reines ISO, CSO oder ZSO, am Inhalt erkannt) geht überall, wo GAME.DTZ geht: der Befehl
      arbeitet mit der GAME.DTZ darin; --path PATH-IN-IMAGE (DATA/GAME.DTZ) wählt eine, wenn es mehrere enthält.
      Speichern schreibt sie an ihren Platz auf der Disc, wenn sie dort hineinpasst, sonst nichts, außer
      --move-if-needed verschiebt sie ans Ende des Images; das erste Speichern behält IMAGE.GAME.DTZ.bak.</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Beispiel: %1</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Quillmore command-line tool: reads and changes the game.dtz of LCS and VCS (PS2, PSP)
the way the Quillmore editor does.</source>
        <translation>Quillmore-Kommandozeilenwerkzeug: liest und ändert die game.dtz von LCS und VCS (PS2, PSP)
so wie der Quillmore-Editor.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Disc images:</source>
        <translation>Disc-Images:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>show this text (COMMAND --help shows one command&apos;s usage)</source>
        <translation>diesen Text zeigen (COMMAND --help zeigt den Aufruf eines Befehls)</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version zeigen</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 an error reported on standard error (nothing written), 2 wrong usage.</source>
        <translation>Exit-Status: 0 Erfolg, 1 ein Fehler, gemeldet auf der Standardfehlerausgabe (nichts geschrieben), 2 falscher Aufruf.</translation>
    </message>
    <message>
        <source>%1: unknown command &apos;%2&apos;; see %1 --help</source>
        <translation>%1: unbekannter Befehl &apos;%2&apos;; siehe %1 --help</translation>
    </message>
    <message>
        <source>%1 %2, row %3 %4, column %5 %6: %7</source>
        <translation>%1 %2, Zeile %3 %4, Spalte %5 %6: %7</translation>
    </message>
    <message>
        <source>write a copy with -o</source>
        <translation>schreiben Sie eine Kopie mit -o</translation>
    </message>
    <message>
        <source>run the command again on the file as it is now, or %1</source>
        <translation>führen Sie den Befehl erneut auf der Datei in ihrem jetzigen Stand aus oder %1</translation>
    </message>
    <message>
        <source>leave out --no-backup (%1 is kept first) or %2</source>
        <translation>lassen Sie --no-backup weg (%1 wird zuerst angelegt) oder %2</translation>
    </message>
    <message>
        <source>unknown table &apos;%1&apos;: handling, weapons, particle or pedstats</source>
        <translation>unbekannte Tabelle &apos;%1&apos;: handling, weapons, particle oder pedstats</translation>
    </message>
    <message>
        <source>Name one with --path PATH-IN-IMAGE.</source>
        <translation>Wählen Sie eine mit --path PATH-IN-IMAGE.</translation>
    </message>
    <message>
        <source>Run quillmore-cli recover %1 --finish or --put-back first.</source>
        <translation>Führen Sie zuerst quillmore-cli recover %1 --finish oder --put-back aus.</translation>
    </message>
    <message>
        <source>Run quillmore-cli recover %1 --put-back first.</source>
        <translation>Führen Sie zuerst quillmore-cli recover %1 --put-back aus.</translation>
    </message>
    <message>
        <source>give one of --set, --add, --multiply and --percent</source>
        <translation>geben Sie eines von --set, --add, --multiply und --percent an</translation>
    </message>
    <message>
        <source>%1 needs a number (&quot;12&quot;, &quot;-0.5&quot;), not &apos;%2&apos;</source>
        <translation>%1 braucht eine Zahl (&quot;12&quot;, &quot;-0.5&quot;), nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--rows needs A-B (rows numbered from 1 as `table` shows them), one row or all, not &apos;%1&apos;</source>
        <translation>--rows braucht A-B (Zeilen ab 1 gezählt, wie `table` sie zeigt), eine Zeile oder all, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>give the column with --column (its number as `fields` lists it, or its key)</source>
        <translation>geben Sie die Spalte mit --column an (ihre Nummer, wie `fields` sie auflistet, oder ihren Schlüssel)</translation>
    </message>
    <message>
        <source>%1 table of %2</source>
        <translation>%1-Tabelle von %2</translation>
    </message>
    <message>
        <source>There is no column %1 to change in the %2: its columns are 1 to %3 or their keys, as `fields` lists them.</source>
        <translation>In der %2 gibt es keine änderbare Spalte %1: ihre Spalten sind 1 bis %3 oder ihre Schlüssel, wie `fields` sie auflistet.</translation>
    </message>
    <message>
        <source>Column %1 %2 of the %3 holds characters, not numbers.</source>
        <translation>Spalte %1 %2 der %3 enthält Zeichen, keine Zahlen.</translation>
    </message>
    <message>
        <source>There is no row %1 in the %2: its rows are 1 to %3.</source>
        <translation>Es gibt keine Zeile %1 in der %2: ihre Zeilen sind 1 bis %3.</translation>
    </message>
    <message>
        <source>Changes every cell of one column of the KIND grid in the rows A to B (numbered from 1 as `table` shows
      them; all by default) as Edit &gt; &quot;Change selected cells…&quot; does: --set gives them the value V, --add
      adds V, --multiply multiplies by V, --percent changes by V per cent (-10 takes a tenth away). COL is
      the column&apos;s number or key as `fields` lists them. Integers round half away from zero, and each cell
      gets the text its field shows for the value stored. A result outside its field changes nothing: the
      first such cell and its limit are told, exit status 1. Prints how many cells changed, then saves as
      `apply` does.</source>
        <translation>Ändert jede Zelle einer Spalte der Tabelle KIND in den Zeilen A bis B (ab 1 gezählt, wie `table` sie zeigt;
      standardmäßig alle) wie Bearbeiten &gt; &quot;Ausgewählte Zellen ändern…&quot;: --set gibt ihnen den Wert V, --add
      addiert V, --multiply multipliziert mit V, --percent ändert um V Prozent (-10 nimmt ein Zehntel weg). COL
      ist die Nummer oder der Schlüssel der Spalte, wie `fields` sie auflistet. Ganzzahlen runden halbe Werte von
      null weg, und jede Zelle erhält den Text, den ihr Feld für den gespeicherten Wert zeigt. Ein Ergebnis
      außerhalb seines Feldes ändert nichts: die erste solche Zelle und ihre Grenze werden genannt, Exit-Status 1.
      Gibt aus, wie viele Zellen sich geändert haben, und speichert dann wie `apply`.</translation>
    </message>
    <message>
        <source>%1 is already here; nothing was written. Name another file with -o.</source>
        <translation>%1 ist schon vorhanden; nichts wurde geschrieben. Geben Sie mit -o eine andere Datei an.</translation>
    </message>
    <message>
        <source>%1 copied to %2 (%3 bytes)</source>
        <translation>%1 kopiert nach %2 (%3 Bytes)</translation>
    </message>
    <message>
        <source>%1 is a disc image; put takes a game.dtz (copy one out with get).</source>
        <translation>%1 ist ein Disc-Image; put nimmt eine game.dtz (kopieren Sie eine mit get heraus).</translation>
    </message>
    <message>
        <source>%1 moved to the end of the image and written (%2 bytes)</source>
        <translation>%1 ans Ende des Images verschoben und geschrieben (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 written (%2 bytes)</source>
        <translation>%1 geschrieben (%2 Bytes)</translation>
    </message>
    <message>
        <source>give one of --finish and --put-back</source>
        <translation>geben Sie eines von --finish und --put-back an</translation>
    </message>
    <message>
        <source>%1 has no unfinished write; nothing was changed.</source>
        <translation>%1 hat keinen unvollendeten Schreibvorgang; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>%1: the write was finished</source>
        <translation>%1: der Schreibvorgang wurde abgeschlossen</translation>
    </message>
    <message>
        <source>%1: the original was put back</source>
        <translation>%1: das Original wurde zurückgeholt</translation>
    </message>
    <message>
        <source>option -o is needed: the player patch file to write</source>
        <translation>Option -o wird gebraucht: die zu schreibende Spieler-Patch-Datei</translation>
    </message>
    <message>
        <source>Player patch written to %1 (%2 bytes)</source>
        <translation>Spieler-Patch geschrieben nach %1 (%2 Bytes)</translation>
    </message>
    <message>
        <source>Copies the GAME.DTZ out of a disc image (plain ISO, CSO or ZSO). Without -o it is written under its own name
      on the disc (GAME.DTZ) in the current folder, and a file already there is left alone; -o names the file
      to write, replacing it. --path picks the file when the image holds several.</source>
        <translation>Kopiert die GAME.DTZ aus einem Disc-Image (reines ISO, CSO oder ZSO). Ohne -o wird sie unter ihrem eigenen
      Namen auf der Disc (GAME.DTZ) in den aktuellen Ordner geschrieben, und eine dort schon vorhandene Datei
      bleibt unberührt; -o nennt die zu schreibende Datei und ersetzt sie. --path wählt die Datei, wenn das
      Image mehrere enthält.</translation>
    </message>
    <message>
        <source>Writes a game.dtz made elsewhere into the disc image, byte for byte, where the old one lies when it fits
      there (the rest of its last sector and the free sectors after it); otherwise nothing is written unless
      --move-if-needed moves it to the end of the image. The first write keeps the old one as
      IMAGE.GAME.DTZ.bak beside the image unless --no-backup.</source>
        <translation>Schreibt eine anderswo erstellte game.dtz Byte für Byte in das Disc-Image, an den Platz der alten, wenn sie
      dort hineinpasst (der Rest ihres letzten Sektors und die freien Sektoren danach); sonst wird nichts
      geschrieben, außer --move-if-needed verschiebt sie ans Ende des Images. Der erste Schreibvorgang behält
      die alte als IMAGE.GAME.DTZ.bak neben dem Image, außer mit --no-backup.</translation>
    </message>
    <message>
        <source>An image whose write was interrupted (the program killed, the power gone) is refused until this runs:
      --finish completes the write when its new content reached the image whole, --put-back puts the image
      back as it was before it.</source>
        <translation>Ein Image, dessen Schreibvorgang unterbrochen wurde (Programm beendet, Strom weg), wird abgelehnt, bis dies
      läuft: --finish schließt den Schreibvorgang ab, wenn sein neuer Inhalt das Image vollständig erreicht hat,
      --put-back stellt das Image wieder her, wie es davor war.</translation>
    </message>
    <message>
        <source>Makes a player patch: what the edited disc image changes in the original, as an xdelta3 (VCDIFF) file that
      players apply to their own copy with any xdelta tool (xdelta3 -d -s ORIGINAL FILE.xdelta OUT). Needs
      xdelta3 (Debian package xdelta3). FILE.xdelta is replaced only once the patch is whole.</source>
        <translation>Erstellt einen Spieler-Patch: was das bearbeitete Disc-Image gegenüber dem Original ändert, als xdelta3-Datei
      (VCDIFF), die Spieler mit jedem xdelta-Werkzeug auf ihre eigene Kopie anwenden (xdelta3 -d -s ORIGINAL
      FILE.xdelta OUT). Braucht xdelta3 (Debian-Paket xdelta3). FILE.xdelta wird erst ersetzt, wenn der Patch
      vollständig ist.</translation>
    </message>
    <message>
        <source>Opens the file as the editor does and prints its four status-bar texts: work mode, unpacked size, packed size, file name;
      for a game.dtz in a disc image also the room it may grow by where it lies (JSON: roomOnDisc, bytes).</source>
        <translation>Öffnet die Datei wie der Editor und gibt ihre vier Statusleisten-Texte aus: Arbeitsmodus, entpackte Größe,
      gepackte Größe, Dateiname; bei einer game.dtz in einem Disc-Image auch den Platz, um den sie an ihrer
      Stelle wachsen darf (JSON: roomOnDisc, Bytes).</translation>
    </message>
    <message>
        <source>Opens and saves as the editor&apos;s Save does: the four tables of the game are written back, the zero runs
      cleared and the image deflated. With -o the result goes to a copy, OUT.DTZ, and GAME.DTZ is untouched.
      Saved in place, GAME.DTZ is first kept as GAME.DTZ.bak when there is none yet (an existing one is
      never overwritten, so it stays the original); --no-backup leaves that out.</source>
        <translation>Öffnet und speichert wie Speichern im Editor: die vier Tabellen des Spiels werden zurückgeschrieben, die
      Null-Folgen geleert und das Abbild komprimiert. Mit -o geht das Ergebnis in eine Kopie, OUT.DTZ, und
      GAME.DTZ bleibt unberührt. Beim Speichern an Ort und Stelle wird GAME.DTZ zuerst als GAME.DTZ.bak
      aufbewahrt, wenn es noch keine gibt (eine vorhandene wird nie überschrieben und bleibt so das Original);
      --no-backup lässt das weg.</translation>
    </message>
    <message>
        <source>%1 cell(s) and %2 texture level(s) written to %3</source>
        <translation>%1 Zelle(n) und %2 Textur-Level geschrieben nach %3</translation>
    </message>
    <message>
        <source>forced: %1</source>
        <translation>erzwungen: %1</translation>
    </message>
    <message>
        <source>Lists what EDITED.DTZ changes in ORIGINAL.DTZ (both of one work mode) as a mod patch: every table cell
      whose text differs (table, row, column, captions, old and new text) and every texture level whose
      pixels or palette differ (the new level as an embedded TIM2 file). JSON on standard output, or into
      PATCH.json with -o. A diff of a file with itself is empty.</source>
        <translation>Listet, was EDITED.DTZ gegenüber ORIGINAL.DTZ ändert (beide im selben Arbeitsmodus), als Mod-Patch: jede
      Tabellenzelle mit abweichendem Text (Tabelle, Zeile, Spalte, Beschriftungen, alter und neuer Text) und
      jedes Textur-Level mit abweichenden Pixeln oder abweichender Palette (das neue Level als eingebettete
      TIM2-Datei). JSON auf der Standardausgabe oder mit -o in PATCH.json. Ein Diff einer Datei mit sich
      selbst ist leer.</translation>
    </message>
    <message>
        <source>Applies a patch made by diff and saves as the editor&apos;s Save does. Everything is checked first; the patch
      is refused, nothing written, when GAME.DTZ is of another work mode or a cell no longer holds the old text
      or a texture level the picture the patch was made from. --force applies it over changed cells and
      levels (never across work modes). With -o the result goes to OUT.DTZ and GAME.DTZ is untouched;
      without, GAME.DTZ is first kept as GAME.DTZ.bak when there is none yet, unless --no-backup.</source>
        <translation>Wendet einen mit diff erstellten Patch an und speichert wie Speichern im Editor. Alles wird zuerst geprüft;
      der Patch wird abgelehnt und nichts geschrieben, wenn GAME.DTZ einen anderen Arbeitsmodus hat oder eine
      Zelle nicht mehr den alten Text oder ein Textur-Level nicht mehr das Bild enthält, aus dem der Patch
      erstellt wurde. --force wendet ihn über geänderte Zellen und Level hinweg an (nie über Arbeitsmodi
      hinweg). Mit -o geht das Ergebnis nach OUT.DTZ und GAME.DTZ bleibt unberührt; ohne wird GAME.DTZ
      zuerst als GAME.DTZ.bak aufbewahrt, wenn es noch keine gibt, außer mit --no-backup.</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;: json or csv</source>
        <translation>unbekanntes Format &apos;%1&apos;: json oder csv</translation>
    </message>
    <message>
        <source>give GAME.DTZ and then pairs of KIND and EDITS</source>
        <translation>geben Sie GAME.DTZ an und dann Paare aus KIND und EDITS</translation>
    </message>
    <message>
        <source>--row needs a grid row number (1 is the first record), not &apos;%1&apos;</source>
        <translation>--row braucht eine Zeilennummer der Tabelle (1 ist der erste Datensatz), nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>There is no table &apos;%1&apos;: handling, weapons, particle or pedstats.</source>
        <translation>Es gibt keine Tabelle &apos;%1&apos;: handling, weapons, particle oder pedstats.</translation>
    </message>
    <message>
        <source>There is no row %1 in the %2 table of %3: its rows are 1 to %4.</source>
        <translation>Es gibt keine Zeile %1 in der %2-Tabelle von %3: ihre Zeilen sind 1 bis %4.</translation>
    </message>
    <message>
        <source>Prints the KIND grid (handling, weapons, particle or pedstats) of the file&apos;s game as the editor shows it,
      row 0 and column 0 included: JSON (an array of rows of strings, U+0000 as \u0000, the default) or
      CSV (RFC 4180, UTF-8, U+0000 left out). Captions come from --settings, by default the Settings.ini
      beside this program.</source>
        <translation>Gibt die Tabelle KIND (handling, weapons, particle oder pedstats) des Spiels der Datei so aus, wie der Editor
      sie zeigt, Zeile 0 und Spalte 0 eingeschlossen: JSON (ein Array von Zeilen aus Strings, U+0000 als
      \u0000, der Standard) oder CSV (RFC 4180, UTF-8, U+0000 weggelassen). Die Beschriftungen kommen aus
      --settings, standardmäßig aus der Settings.ini neben diesem Programm.</translation>
    </message>
    <message>
        <source>Replaces the cells of each KIND grid by those of EDITS, a grid of the shape `table` prints (JSON for
      *.json, CSV for *.csv, otherwise JSON if it opens with &quot;[[&quot;; row 0 and column 0 are ignored), then
      saves as the editor&apos;s Save does. A cell that does not parse prints &quot;Error, wrong data, need to be
      fixed&quot; and the cell, exit status 1, nothing written. Without -o, GAME.DTZ is first kept as
      GAME.DTZ.bak when there is none yet, unless --no-backup.</source>
        <translation>Ersetzt die Zellen jeder Tabelle KIND durch die von EDITS, einer Tabelle in der Form, die `table` ausgibt
      (JSON für *.json, CSV für *.csv, sonst JSON, wenn sie mit &quot;[[&quot; beginnt; Zeile 0 und Spalte 0 werden
      ignoriert), und speichert dann wie Speichern im Editor. Eine Zelle, die sich nicht lesen lässt, gibt
      &quot;Error, wrong data, need to be fixed&quot; und die Zelle aus, Exit-Status 1, nichts geschrieben. Ohne -o
      wird GAME.DTZ zuerst als GAME.DTZ.bak aufbewahrt, wenn es noch keine gibt, außer mit --no-backup.</translation>
    </message>
    <message>
        <source>Tells what each column of the KIND grid stands for in the file&apos;s records, one tab-separated line per
      column: column, key (_f18), caption, field name, type (float32, int32, uint32, uint16, uint8, char),
      text form and offset in the record (0x18). With --row R (1 is the first record) also the offset in
      the inflated image, the bytes stored there as hex pairs and the cell&apos;s text. Column 0 holds the row
      captions: a record&apos;s name in particle and pedstats, a Settings.ini text elsewhere (no field). Control
      characters in texts are written as escapes (\t, \n, \\, \u0000). --json: an array of objects with
      the members column, key, caption, field, type, form, recordOffset (imageOffset, bytes, text).</source>
        <translation>Sagt, wofür jede Spalte der Tabelle KIND in den Datensätzen der Datei steht, eine tabulatorgetrennte Zeile
      pro Spalte: Spalte, Schlüssel (_f18), Beschriftung, Feldname, Typ (float32, int32, uint32, uint16, uint8,
      char), Textform und Offset im Datensatz (0x18). Mit --row R (1 ist der erste Datensatz) auch den Offset
      im entpackten Abbild, die dort gespeicherten Bytes als Hex-Paare und den Text der Zelle. Spalte 0 enthält
      die Zeilenbeschriftungen: den Namen eines Datensatzes bei particle und pedstats, sonst einen Text aus
      Settings.ini (kein Feld). Steuerzeichen in Texten werden als Escapes geschrieben (\t, \n, \\, \u0000).
      --json: ein Array von Objekten mit den Feldern column, key, caption, field, type, form, recordOffset
      (imageOffset, bytes, text).</translation>
    </message>
    <message>
        <source>a palette file ends in .gpl or .png</source>
        <translation>eine Palettendatei endet auf .gpl oder .png</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: palette set from %3</source>
        <translation>%1 &quot;%2&quot;: Palette gesetzt aus %3</translation>
    </message>
    <message>
        <source>--set puts a palette in; it prints nothing as JSON</source>
        <translation>--set setzt eine Palette ein; es gibt nichts als JSON aus</translation>
    </message>
    <message>
        <source>either print the palette with --json or write it with -o FILE.gpl</source>
        <translation>geben Sie die Palette entweder mit --json aus oder schreiben Sie sie mit -o FILE.gpl</translation>
    </message>
    <message>
        <source>--no-backup goes with --set</source>
        <translation>--no-backup gehört zu --set</translation>
    </message>
    <message>
        <source>Prints a texture&apos;s palette, one entry per line: index, red, green, blue, alpha (0-255, 255 opaque; the PS2&apos;s
      stored 0-128 is scaled), separated by tabs. -o writes it as a GIMP palette (.gpl, alpha in a fourth
      column) or a 16 x 16 / 4 x 4 PNG swatch strip (.png). --set puts such a file in as the texture&apos;s palette
      and saves as import does; it must hold the palette&apos;s 16 or 256 entries. A palette written out and set
      back leaves every byte as it was.</source>
        <translation>Gibt die Palette einer Textur aus, ein Eintrag pro Zeile: Index, Rot, Grün, Blau, Alpha (0-255, 255 deckend;
      das gespeicherte 0-128 der PS2 wird skaliert), durch Tabulatoren getrennt. -o schreibt sie als GIMP-Palette
      (.gpl, Alpha in einer vierten Spalte) oder als 16 x 16 / 4 x 4 PNG-Farbstreifen (.png). --set setzt eine
      solche Datei als Palette der Textur ein und speichert wie import; sie muss die 16 oder 256 Einträge der
      Palette enthalten. Eine ausgeschriebene und wieder gesetzte Palette lässt jedes Byte, wie es war.</translation>
    </message>
    <message>
        <source>the output must end in .tm2, .png or .bmp</source>
        <translation>die Ausgabe muss auf .tm2, .png oder .bmp enden</translation>
    </message>
    <message>
        <source>the file to import must end in .tm2, .png or .bmp</source>
        <translation>die zu importierende Datei muss auf .tm2, .png oder .bmp enden</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;: tm2, png or bmp</source>
        <translation>unbekanntes Format &apos;%1&apos;: tm2, png oder bmp</translation>
    </message>
    <message>
        <source>--view is colour or alpha</source>
        <translation>--view ist colour oder alpha</translation>
    </message>
    <message>
        <source>--view applies to .bmp files only</source>
        <translation>--view gilt nur für .bmp-Dateien</translation>
    </message>
    <message>
        <source>Two textures of the %1 dictionary would be saved as %2; export them one by one with --index.</source>
        <translation>Zwei Texturen des Dictionarys %1 würden beide als %2 gespeichert; exportieren Sie sie einzeln mit --index.</translation>
    </message>
    <message>
        <source>%1: %2 textures exported to %3 (%4 without page %5 skipped)</source>
        <translation>%1: %2 Texturen exportiert nach %3 (%4 ohne Level %5 übersprungen)</translation>
    </message>
    <message>
        <source>%1: %2 textures exported to %3</source>
        <translation>%1: %2 Texturen exportiert nach %3</translation>
    </message>
    <message>
        <source>%1: skipped</source>
        <translation>%1: übersprungen</translation>
    </message>
    <message>
        <source>missing --dict</source>
        <translation>--dict fehlt</translation>
    </message>
    <message>
        <source>--all exports every texture; it takes no --texture, --index or --view</source>
        <translation>--all exportiert jede Textur; es nimmt kein --texture, --index oder --view</translation>
    </message>
    <message>
        <source>--format goes with --all; a single export takes the kind of OUT&apos;s extension</source>
        <translation>--format gehört zu --all; ein einzelner Export nimmt die Art der Endung von OUT</translation>
    </message>
    <message>
        <source>--all imports every file the folder holds; it takes no --texture, --index or --level</source>
        <translation>--all importiert jede Datei des Ordners; es nimmt kein --texture, --index oder --level</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; page %3: %4</source>
        <translation>%1 &quot;%2&quot; Level %3: %4</translation>
    </message>
    <message>
        <source>Lists the textures of a dictionary (default hud), one per line: name, width, height, bits per pixel, mip count, offset, swizzle flag (-1 or 0), separated by tabs.</source>
        <translation>Listet die Texturen eines Dictionarys (Standard hud), eine pro Zeile: Name, Breite, Höhe, Bits pro Pixel, Mip-Anzahl, Offset, Swizzle-Flag (-1 oder 0), durch Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>Exports page P (0 = full size) of a texture: OUT.tm2 as a TIM2 file, OUT.bmp as the indexed BMP of the colour
      or alpha view, OUT.png as the mixed view with alpha. --all writes every texture of the dictionary (with
      --dict all, of all five, one folder each) as NAME.tm2 or NAME_P.tm2 into DIR; --format png or bmp
      writes NAME.png or NAME.bmp instead, for ordinary image editors.</source>
        <translation>Exportiert Level P (0 = volle Größe) einer Textur: OUT.tm2 als TIM2-Datei, OUT.bmp als indiziertes BMP der
      Farb- oder Alpha-Ansicht, OUT.png als gemischte Ansicht mit Alpha. --all schreibt jede Textur des
      Dictionarys (mit --dict all aller fünf, je ein Ordner) als NAME.tm2 oder NAME_P.tm2 nach DIR; --format
      png oder bmp schreibt stattdessen NAME.png oder NAME.bmp, für gewöhnliche Bildbearbeitungsprogramme.</translation>
    </message>
    <message>
        <source>Writes IN.tm2, IN.png or IN.bmp over page P of a texture and saves as the editor&apos;s Save does (fonts and menu
      are packed back). A picture must have the level&apos;s size, or with --scale is scaled to it (stb_image_resize,
      Mitchell filter). One whose colours all stand in the palette keeps it; any other is quantised to 16 or
      256 colours (dithered unless --no-dither), or with --keep-palette each pixel takes the palette&apos;s nearest
      entry and the palette stays as it is. --mips rebuilds the smaller
      levels from the imported one. --all imports every file of a folder as export --all writes it (one folder
      per dictionary, or DIR itself with --dict D), each checked first: one bad file and nothing is written.
      With -o the result goes to OUT.DTZ and GAME.DTZ is untouched; without, GAME.DTZ is first kept as
      GAME.DTZ.bak when there is none yet, unless --no-backup.</source>
        <translation>Schreibt IN.tm2, IN.png oder IN.bmp über Level P einer Textur und speichert wie Speichern im Editor (fonts und
      menu werden wieder gepackt). Ein Bild muss die Größe des Levels haben oder wird mit --scale darauf skaliert
      (stb_image_resize, Mitchell-Filter). Eines, dessen Farben alle in der Palette stehen, behält sie; jedes
      andere wird auf 16 oder 256 Farben quantisiert (mit Dithering, außer mit --no-dither), oder mit
      --keep-palette nimmt jedes Pixel den nächstliegenden Eintrag der Palette, und die Palette bleibt, wie sie
      ist. --mips erzeugt die kleineren Level aus dem importierten neu. --all importiert jede Datei eines
      Ordners so, wie export --all sie schreibt (ein Ordner pro Dictionary oder DIR selbst mit --dict D), jede
      zuerst geprüft: eine fehlerhafte Datei, und nichts wird geschrieben. Mit -o geht das Ergebnis nach
      OUT.DTZ und GAME.DTZ bleibt unberührt; ohne wird GAME.DTZ zuerst als GAME.DTZ.bak aufbewahrt, wenn es
      noch keine gibt, außer mit --no-backup.</translation>
    </message>
    <message>
        <source>The %1 dictionary has no texture named &quot;%2&quot;.</source>
        <translation>Das Dictionary %1 hat keine Textur namens &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The %1 dictionary has %2 textures; there is no index %3.</source>
        <translation>Das Dictionary %1 hat %2 Texturen; es gibt keinen Index %3.</translation>
    </message>
    <message>
        <source>unknown dictionary &apos;%1&apos; (hud, generic, particle, fonts or menu)</source>
        <translation>unbekanntes Dictionary &apos;%1&apos; (hud, generic, particle, fonts oder menu)</translation>
    </message>
    <message>
        <source>%1 needs a number from 0 on, not &apos;%2&apos;</source>
        <translation>%1 braucht eine Zahl ab 0, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>warning: the list of the %1 dictionary is damaged; the textures before the damage are listed</source>
        <translation>Warnung: die Liste des Dictionarys %1 ist beschädigt; die Texturen vor der beschädigten Stelle werden aufgelistet</translation>
    </message>
    <message>
        <source>name the texture with either --texture NAME or --index N</source>
        <translation>nennen Sie die Textur entweder mit --texture NAME oder mit --index N</translation>
    </message>
</context>
<context>
    <name>disc</name>
    <message>
        <source>zlib could not compress a block.</source>
        <translation>zlib konnte einen Block nicht komprimieren.</translation>
    </message>
    <message>
        <source>Not enough memory to read a CSO image.</source>
        <translation>Nicht genug Arbeitsspeicher, um ein CSO-Image zu lesen.</translation>
    </message>
    <message>
        <source>Not enough memory to compress a CSO block.</source>
        <translation>Nicht genug Arbeitsspeicher, um einen CSO-Block zu komprimieren.</translation>
    </message>
    <message>
        <source>LZ4 could not compress a block.</source>
        <translation>LZ4 konnte einen Block nicht komprimieren.</translation>
    </message>
    <message>
        <source>%1 is damaged: its %2 header is cut short.</source>
        <translation>%1 ist beschädigt: sein %2-Header ist abgeschnitten.</translation>
    </message>
    <message>
        <source>%1 is a CSO version 2 image, which this program cannot open; convert it to CSO version 1, ZSO or a plain ISO image.</source>
        <translation>%1 ist ein CSO-Image der Version 2, das dieses Programm nicht öffnen kann; wandeln Sie es in CSO Version 1, ZSO oder ein einfaches ISO-Image um.</translation>
    </message>
    <message>
        <source>%1 is a %2 version %3 image, which this program cannot open; convert it to CSO version 1, ZSO or a plain ISO image.</source>
        <translation>%1 ist ein %2-Image der Version %3, das dieses Programm nicht öffnen kann; wandeln Sie es in CSO Version 1, ZSO oder ein einfaches ISO-Image um.</translation>
    </message>
    <message>
        <source>%1 is damaged: its %2 header gives a block size of %3 bytes.</source>
        <translation>%1 ist beschädigt: sein %2-Header gibt eine Blockgröße von %3 Bytes an.</translation>
    </message>
    <message>
        <source>%1 is damaged: its %2 header gives an index shift of %3.</source>
        <translation>%1 ist beschädigt: sein %2-Header gibt eine Index-Verschiebung von %3 an.</translation>
    </message>
    <message>
        <source>%1 is damaged: its block index runs past the end of the file.</source>
        <translation>%1 ist beschädigt: sein Blockindex reicht über das Ende der Datei hinaus.</translation>
    </message>
    <message>
        <source>its blocks run past the end of the file, which may be cut short</source>
        <translation>seine Blöcke reichen über das Ende der Datei hinaus, die vielleicht abgeschnitten ist</translation>
    </message>
    <message>
        <source>the index entry of block %1 points outside the file</source>
        <translation>der Indexeintrag von Block %1 zeigt aus der Datei heraus</translation>
    </message>
    <message>
        <source>block %1 is shorter than a block</source>
        <translation>Block %1 ist kürzer als ein Block</translation>
    </message>
    <message>
        <source>block %1 does not decompress</source>
        <translation>Block %1 lässt sich nicht dekomprimieren</translation>
    </message>
    <message>
        <source>%1 would grow past what its block index can address.</source>
        <translation>%1 würde größer, als sein Blockindex adressieren kann.</translation>
    </message>
    <message>
        <source>%1 was changed by another program while it was being written.</source>
        <translation>%1 wurde von einem anderen Programm geändert, während es geschrieben wurde.</translation>
    </message>
    <message>
        <source>%1 is a DAX image, which this program cannot open; convert it to CSO, ZSO or a plain ISO image.</source>
        <translation>%1 ist ein DAX-Image, das dieses Programm nicht öffnen kann; wandeln Sie es in CSO, ZSO oder ein einfaches ISO-Image um.</translation>
    </message>
    <message>
        <source>%1 is a raw CD image of 2352-byte sectors, which this program cannot open; convert it to a plain ISO image of 2048-byte sectors.</source>
        <translation>%1 ist ein rohes CD-Image mit 2352-Byte-Sektoren, das dieses Programm nicht öffnen kann; wandeln Sie es in ein einfaches ISO-Image mit 2048-Byte-Sektoren um.</translation>
    </message>
    <message>
        <source>%1 is a zlib stream, such as a game.dtz, not a disc image; open it as a game.dtz.</source>
        <translation>%1 ist ein zlib-Stream wie eine game.dtz, kein Disc-Image; öffnen Sie es als game.dtz.</translation>
    </message>
    <message>
        <source>%1 changed while it was being read; open it again.</source>
        <translation>%1 hat sich geändert, während es gelesen wurde; öffnen Sie es erneut.</translation>
    </message>
    <message>
        <source>Cannot read bytes %1 to %2 of %3, which holds %4.</source>
        <translation>Die Bytes %1 bis %2 von %3 können nicht gelesen werden, die Datei hat %4.</translation>
    </message>
    <message>
        <source>%1 Nothing was written to %2.</source>
        <translation>%1 In %2 wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 %2 could not be put back either (%3); open it again to finish or undo the write.</source>
        <translation>%1 Auch %2 konnte nicht wiederhergestellt werden (%3); öffnen Sie es erneut, um den Schreibvorgang abzuschließen oder rückgängig zu machen.</translation>
    </message>
    <message>
        <source>%1 %2 was put back as it was.</source>
        <translation>%1 %2 wurde in seinen vorigen Zustand zurückversetzt.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened; nothing was written. Open it again to write it.</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert; nichts wurde geschrieben. Öffnen Sie es erneut, um es zu schreiben.</translation>
    </message>
    <message>
        <source>%1 cannot be written: its records on the disc do not agree where it lies or how long it is; %2 was left as it was.</source>
        <translation>%1 kann nicht geschrieben werden: seine Einträge auf der Disc sind sich nicht einig, wo es liegt oder wie lang es ist; %2 blieb unverändert.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a file.</source>
        <translation>%1 kann nicht geöffnet werden: es ist keine Datei.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read %1: the file ends before byte %2.</source>
        <translation>%1 kann nicht gelesen werden: die Datei endet vor Byte %2.</translation>
    </message>
    <message>
        <source>Cannot create a file beside %1: %2.</source>
        <translation>Neben %1 kann keine Datei angelegt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2.</source>
        <translation>%1 kann nicht entfernt werden: %2.</translation>
    </message>
    <message>
        <source>%1 lies past the end of the image</source>
        <translation>%1 liegt hinter dem Ende des Images</translation>
    </message>
    <message>
        <source>it has no ISO 9660 primary volume descriptor</source>
        <translation>es hat keinen ISO-9660-Primary-Volume-Descriptor</translation>
    </message>
    <message>
        <source>its ISO 9660 logical block size is %1 bytes instead of 2048</source>
        <translation>seine logische ISO-9660-Blockgröße ist %1 Bytes statt 2048</translation>
    </message>
    <message>
        <source>its path table is %1 bytes long</source>
        <translation>seine Pfadtabelle ist %1 Bytes lang</translation>
    </message>
    <message>
        <source>its path table</source>
        <translation>seine Pfadtabelle</translation>
    </message>
    <message>
        <source>its path table ends inside an entry</source>
        <translation>seine Pfadtabelle endet mitten in einem Eintrag</translation>
    </message>
    <message>
        <source>entry %1 of its path table is damaged</source>
        <translation>Eintrag %1 seiner Pfadtabelle ist beschädigt</translation>
    </message>
    <message>
        <source>a directory its path table lists</source>
        <translation>ein Verzeichnis, das seine Pfadtabelle aufführt,</translation>
    </message>
    <message>
        <source>its root directory record is damaged</source>
        <translation>der Eintrag seines Stammverzeichnisses ist beschädigt</translation>
    </message>
    <message>
        <source>its directory %1 is empty, without even its own record</source>
        <translation>sein Verzeichnis %1 ist leer, ohne auch nur seinen eigenen Eintrag</translation>
    </message>
    <message>
        <source>its directory %1</source>
        <translation>sein Verzeichnis %1</translation>
    </message>
    <message>
        <source>a record of its directory %1 is damaged</source>
        <translation>ein Eintrag seines Verzeichnisses %1 ist beschädigt</translation>
    </message>
    <message>
        <source>a name in its directory %1 is damaged</source>
        <translation>ein Name in seinem Verzeichnis %1 ist beschädigt</translation>
    </message>
    <message>
        <source>its directory %1 lies deeper than any disc&apos;s</source>
        <translation>sein Verzeichnis %1 liegt tiefer als auf jeder Disc</translation>
    </message>
    <message>
        <source>The journal beside %1 (%2) is damaged, so its unfinished write can be neither finished nor undone; remove the journal to open the image as it is.</source>
        <translation>Das Journal neben %1 (%2) ist beschädigt, daher kann sein unvollendeter Schreibvorgang weder abgeschlossen noch rückgängig gemacht werden; entfernen Sie das Journal, um das Image so zu öffnen, wie es ist.</translation>
    </message>
    <message>
        <source>The original of %1 cannot be put back into %2: its copy %3 is missing or changed; the journal was kept.</source>
        <translation>Das Original von %1 kann nicht nach %2 zurückgeholt werden: seine Kopie %3 fehlt oder wurde geändert; das Journal wurde behalten.</translation>
    </message>
    <message>
        <source>%1 has an unfinished write of %2: nothing of it reached the image yet; put the original back to go on.</source>
        <translation>%1 hat einen unvollendeten Schreibvorgang von %2: noch nichts davon hat das Image erreicht; holen Sie das Original zurück, um weiterzumachen.</translation>
    </message>
    <message>
        <source>%1 has an unfinished write of %2: its new content is on disc, its records may not be; finish it or put the original back.</source>
        <translation>%1 hat einen unvollendeten Schreibvorgang von %2: der neue Inhalt ist auf dem Datenträger, die Einträge vielleicht noch nicht; schließen Sie ihn ab oder holen Sie das Original zurück.</translation>
    </message>
    <message>
        <source>%1 has an unfinished write of %2: it stopped while the new content was written; put the original back.</source>
        <translation>%1 hat einen unvollendeten Schreibvorgang von %2: er brach ab, während der neue Inhalt geschrieben wurde; holen Sie das Original zurück.</translation>
    </message>
    <message>
        <source>The unfinished write of %1 in %2 cannot be finished: its new content did not reach the image whole; put the original back instead.</source>
        <translation>Der unvollendete Schreibvorgang von %1 in %2 kann nicht abgeschlossen werden: sein neuer Inhalt hat das Image nicht vollständig erreicht; holen Sie stattdessen das Original zurück.</translation>
    </message>
    <message>
        <source>%1 is damaged: sector %2 lies past the end of the image (%3 sectors).</source>
        <translation>%1 ist beschädigt: Sektor %2 liegt hinter dem Ende des Images (%3 Sektoren).</translation>
    </message>
    <message>
        <source>%1 is damaged: %2.</source>
        <translation>%1 ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>%1 is not a disc image: it holds no ISO 9660 or UDF volume and no CSO or ZSO header.</source>
        <translation>%1 ist kein Disc-Image: es enthält weder ein ISO-9660- noch ein UDF-Volume und keinen CSO- oder ZSO-Header.</translation>
    </message>
    <message>
        <source>Cannot read %1: the file is shorter than when it was opened.</source>
        <translation>%1 kann nicht gelesen werden: die Datei ist kürzer als beim Öffnen.</translation>
    </message>
    <message>
        <source>a UDF address names partition %1, which the volume does not have</source>
        <translation>eine UDF-Adresse nennt die Partition %1, die das Volume nicht hat</translation>
    </message>
    <message>
        <source>its UDF volume descriptor sequence has no logical volume descriptor</source>
        <translation>seine UDF-Volume-Descriptor-Sequenz hat keinen Logical Volume Descriptor</translation>
    </message>
    <message>
        <source>its UDF logical block size is %1 bytes instead of 2048</source>
        <translation>seine logische UDF-Blockgröße ist %1 Bytes statt 2048</translation>
    </message>
    <message>
        <source>its UDF file set</source>
        <translation>sein UDF-File-Set</translation>
    </message>
    <message>
        <source>its UDF file set descriptor is damaged</source>
        <translation>sein UDF-File-Set-Descriptor ist beschädigt</translation>
    </message>
    <message>
        <source>its UDF anchor at sector 256 is missing</source>
        <translation>sein UDF-Anker in Sektor 256 fehlt</translation>
    </message>
    <message>
        <source>its UDF volume descriptor sequence</source>
        <translation>seine UDF-Volume-Descriptor-Sequenz</translation>
    </message>
    <message>
        <source>its reserve UDF volume descriptor sequence</source>
        <translation>seine UDF-Reserve-Volume-Descriptor-Sequenz</translation>
    </message>
    <message>
        <source>its UDF partition maps do not fit their descriptor</source>
        <translation>seine UDF-Partition-Maps passen nicht in ihren Descriptor</translation>
    </message>
    <message>
        <source>its UDF partition maps are cut short</source>
        <translation>seine UDF-Partition-Maps sind abgeschnitten</translation>
    </message>
    <message>
        <source>%1 uses a UDF partition map of type %2, which this program cannot read.</source>
        <translation>%1 verwendet eine UDF-Partition-Map vom Typ %2, die dieses Programm nicht lesen kann.</translation>
    </message>
    <message>
        <source>a UDF partition map is damaged</source>
        <translation>eine UDF-Partition-Map ist beschädigt</translation>
    </message>
    <message>
        <source>its UDF partition %1 has no partition descriptor</source>
        <translation>seine UDF-Partition %1 hat keinen Partition Descriptor</translation>
    </message>
    <message>
        <source>a UDF space table</source>
        <translation>eine UDF-Space-Table</translation>
    </message>
    <message>
        <source>its UDF logical volume has no partition</source>
        <translation>sein logisches UDF-Volume hat keine Partition</translation>
    </message>
    <message>
        <source>its UDF integrity sequence</source>
        <translation>seine UDF-Integrity-Sequenz</translation>
    </message>
    <message>
        <source>the UDF entry of %1</source>
        <translation>der UDF-Eintrag von %1</translation>
    </message>
    <message>
        <source>the UDF entry of %1 is damaged</source>
        <translation>der UDF-Eintrag von %1 ist beschädigt</translation>
    </message>
    <message>
        <source>%1 records %2 with UDF strategy %3, which this program cannot read.</source>
        <translation>%1 verzeichnet %2 mit der UDF-Strategie %3, die dieses Programm nicht lesen kann.</translation>
    </message>
    <message>
        <source>the UDF entry of %1 holds less than its size</source>
        <translation>der UDF-Eintrag von %1 enthält weniger als dessen Größe</translation>
    </message>
    <message>
        <source>%1 records %2 with unrecorded or continued extents, which this program cannot read.</source>
        <translation>%1 verzeichnet %2 mit nicht aufgezeichneten oder fortgesetzten Extents, die dieses Programm nicht lesen kann.</translation>
    </message>
    <message>
        <source>%1 is longer than the extents its UDF entry records</source>
        <translation>%1 ist länger als die Extents, die sein UDF-Eintrag verzeichnet</translation>
    </message>
    <message>
        <source>%1 records %2 with extended allocation descriptors, which this program cannot read.</source>
        <translation>%1 verzeichnet %2 mit Extended Allocation Descriptors, die dieses Programm nicht lesen kann.</translation>
    </message>
    <message>
        <source>its directory %1 is %2 bytes long</source>
        <translation>sein Verzeichnis %1 ist %2 Bytes lang</translation>
    </message>
    <message>
        <source>an entry of its UDF directory %1 is damaged</source>
        <translation>ein Eintrag seines UDF-Verzeichnisses %1 ist beschädigt</translation>
    </message>
    <message>
        <source>a name in its UDF directory %1 is damaged</source>
        <translation>ein Name in seinem UDF-Verzeichnis %1 ist beschädigt</translation>
    </message>
    <message>
        <source>%1 is kept inside its UDF entry, which this program cannot rewrite.</source>
        <translation>%1 liegt in seinem UDF-Eintrag, den dieses Programm nicht neu schreiben kann.</translation>
    </message>
    <message>
        <source>%1 is empty on the disc, so it has no place to be rewritten in.</source>
        <translation>%1 ist auf der Disc leer und hat daher keinen Platz, an dem es neu geschrieben werden könnte.</translation>
    </message>
    <message>
        <source>%1 lies in several pieces on the disc, which this program cannot rewrite.</source>
        <translation>%1 liegt in mehreren Stücken auf der Disc, was dieses Programm nicht neu schreiben kann.</translation>
    </message>
    <message>
        <source>%1 has an extended attribute record, which this program cannot rewrite.</source>
        <translation>%1 hat einen Extended Attribute Record, den dieses Programm nicht neu schreiben kann.</translation>
    </message>
    <message>
        <source>%1 bytes are more than one file on this disc can hold (%2).</source>
        <translation>%1 Bytes sind mehr, als eine Datei auf dieser Disc fassen kann (%2).</translation>
    </message>
    <message>
        <source>%1 shares its sectors with another file or a directory, which this program cannot rewrite.</source>
        <translation>%1 teilt seine Sektoren mit einer anderen Datei oder einem Verzeichnis, was dieses Programm nicht neu schreiben kann.</translation>
    </message>
    <message>
        <source>Room on disc: %1 bytes free after %2</source>
        <translation>Platz auf der Disc: %1 Bytes frei nach %2</translation>
    </message>
    <message>
        <source>%1 needs %2 bytes, but only %3 fit where it lies on the disc; nothing was written.</source>
        <translation>%1 braucht %2 Bytes, aber nur %3 passen an seinen Platz auf der Disc; nichts wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>document</name>
    <message>
        <source>byte 0x%1</source>
        <translation>Byte 0x%1</translation>
    </message>
    <message>
        <source>its length %1 is not a multiple of 4</source>
        <translation>seine Länge %1 ist kein Vielfaches von 4</translation>
    </message>
    <message>
        <source>character %1 is %2</source>
        <translation>Zeichen %1 ist %2</translation>
    </message>
    <message>
        <source>its last group has bits left over</source>
        <translation>seine letzte Gruppe hat übrige Bits</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The folder %1 holds none of the dictionary folders hud, generic, particle, fonts and menu.</source>
        <translation>Der Ordner %1 enthält keinen der Dictionary-Ordner hud, generic, particle, fonts und menu.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read: %2.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; page %2</source>
        <translation>&quot;%1&quot; Level %2</translation>
    </message>
    <message>
        <source>%1: no texture page of the %2 dictionary has this name.</source>
        <translation>%1: kein Textur-Level des Dictionarys %2 hat diesen Namen.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>%1: the name fits %2; import it on its own.</source>
        <translation>%1: der Name passt zu %2; importieren Sie die Datei einzeln.</translation>
    </message>
    <message>
        <source>%1: %2 is meant for the same texture page.</source>
        <translation>%1: %2 ist für dasselbe Textur-Level bestimmt.</translation>
    </message>
    <message>
        <source>The %1 dictionary cannot be opened (%2); its files cannot be imported.</source>
        <translation>Das Dictionary %1 kann nicht geöffnet werden (%2); seine Dateien können nicht importiert werden.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The %1 dictionary: %2</source>
        <translation>Dictionary %1: %2</translation>
    </message>
    <message>
        <source>%1: %2 file(s) imported</source>
        <translation>%1: %2 Datei(en) importiert</translation>
    </message>
    <message>
        <source>%1 -&gt; %2 %3: %4</source>
        <translation>%1 -&gt; %2 %3: %4</translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation>Es ist keine Datei geöffnet.</translation>
    </message>
    <message>
        <source>No .tm2, .png or .bmp file of a texture was found in %1.</source>
        <translation>In %1 wurde keine .tm2-, .png- oder .bmp-Datei einer Textur gefunden.</translation>
    </message>
    <message>
        <source>%1

%2</source>
        <translation>%1

%2</translation>
    </message>
    <message>
        <source>Packed size: %1</source>
        <translation>Gepackte Größe: %1</translation>
    </message>
    <message>
        <source>Unpacked size: %1</source>
        <translation>Entpackte Größe: %1</translation>
    </message>
    <message>
        <source>Compression error</source>
        <translation>Kompressionsfehler</translation>
    </message>
    <message>
        <source>Unknown version</source>
        <translation>Unbekannte Version</translation>
    </message>
    <message>
        <source>The image is too short for %1: it holds %2 bytes, the game&apos;s data needs %3.</source>
        <translation>Die entpackten Daten sind zu kurz für %1: sie umfassen %2 Bytes, die Daten des Spiels brauchen %3.</translation>
    </message>
    <message>
        <source>The %1 dictionary is neither shown nor held.</source>
        <translation>Das Dictionary %1 wird weder angezeigt noch gehalten.</translation>
    </message>
    <message>
        <source>The bytes lie outside the %1 dictionary.</source>
        <translation>Die Bytes liegen außerhalb des Dictionarys %1.</translation>
    </message>
    <message>
        <source>Room on disc: %1 bytes short after %2</source>
        <translation>Platz auf der Disc: %1 Bytes zu wenig nach %2</translation>
    </message>
    <message>
        <source>%1 is the disc image %2 is in; save the copy as another file.</source>
        <translation>%1 ist das Disc-Image, in dem %2 liegt; speichern Sie die Kopie als andere Datei.</translation>
    </message>
    <message>
        <source>There is no %1 in %2.</source>
        <translation>In %2 gibt es keine %1.</translation>
    </message>
    <message>
        <source>%1 holds more than one %2: %3.</source>
        <translation>%1 enthält mehr als eine %2: %3.</translation>
    </message>
    <message>
        <source>The backup %1 could not be written, so %2 was left as it was. %3</source>
        <translation>Das Backup %1 konnte nicht geschrieben werden, daher blieb %2 unverändert. %3</translation>
    </message>
    <message>
        <source>%1 row %2 &quot;%3&quot;, column %4 &quot;%5&quot;</source>
        <translation>%1 Zeile %2 &quot;%3&quot;, Spalte %4 &quot;%5&quot;</translation>
    </message>
    <message>
        <source>The patch changes the %1 table, which %2 files do not have.</source>
        <translation>Der Patch ändert die Tabelle %1, die %2-Dateien nicht haben.</translation>
    </message>
    <message>
        <source>The patch changes row %1 of the %2 table, which has rows 1 to %3.</source>
        <translation>Der Patch ändert Zeile %1 der Tabelle %2, die die Zeilen 1 bis %3 hat.</translation>
    </message>
    <message>
        <source>The patch changes column %1 of the %2 table, which has columns %3 to %4.</source>
        <translation>Der Patch ändert Spalte %1 der Tabelle %2, die die Spalten %3 bis %4 hat.</translation>
    </message>
    <message>
        <source>page %1 of the texture &quot;%2&quot; in the %3 dictionary</source>
        <translation>Level %1 der Textur &quot;%2&quot; im Dictionary %3</translation>
    </message>
    <message>
        <source>The %1 dictionary opens in only one of the two files.</source>
        <translation>Das Dictionary %1 lässt sich nur in einer der beiden Dateien öffnen.</translation>
    </message>
    <message>
        <source>The %1 dictionary lists other textures in the two files; a patch carries changed pictures, not changed lists.</source>
        <translation>Das Dictionary %1 listet in den beiden Dateien verschiedene Texturen; ein Patch enthält geänderte Bilder, keine geänderten Listen.</translation>
    </message>
    <message>
        <source>The texture &quot;%1&quot; of the %2 dictionary can be decoded in only one of the two files.</source>
        <translation>Die Textur &quot;%1&quot; des Dictionarys %2 lässt sich nur in einer der beiden Dateien dekodieren.</translation>
    </message>
    <message>
        <source>The %1 dictionary has no texture &quot;%2&quot; at position %3.</source>
        <translation>Das Dictionary %1 hat an Position %3 keine Textur &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The %1 is not the picture the patch was made from.</source>
        <translation>%1 ist nicht das Bild, aus dem der Patch erstellt wurde.</translation>
    </message>
    <message>
        <source>The patch changes textures of the %1 dictionary, which this file does not let open (%2).</source>
        <translation>Der Patch ändert Texturen des Dictionarys %1, das sich in dieser Datei nicht öffnen lässt (%2).</translation>
    </message>
    <message>
        <source>The TM2 file for the %1 does not fit: %2</source>
        <translation>Die TM2-Datei für %1 passt nicht: %2</translation>
    </message>
    <message>
        <source>%1 cell</source>
        <translation>%1 Zelle</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 Zellen</translation>
    </message>
    <message>
        <source>%1 texture level</source>
        <translation>%1 Textur-Level</translation>
    </message>
    <message>
        <source>%1 texture levels</source>
        <translation>%1 Textur-Level</translation>
    </message>
    <message>
        <source>%1 set, %2 imported.</source>
        <translation>%1 gesetzt, %2 importiert.</translation>
    </message>
    <message>
        <source>%1 set, %2 imported (%3).</source>
        <translation>%1 gesetzt, %2 importiert (%3).</translation>
    </message>
    <message>
        <source>The patch was not applied; nothing changed:</source>
        <translation>Der Patch wurde nicht angewendet; nichts wurde geändert:</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>Both files must be open to compare them.</source>
        <translation>Zum Vergleichen müssen beide Dateien geöffnet sein.</translation>
    </message>
    <message>
        <source>The files are of different work modes, %1 and %2; a patch joins two files of one mode.</source>
        <translation>Die Dateien haben verschiedene Arbeitsmodi, %1 und %2; ein Patch verbindet zwei Dateien desselben Modus.</translation>
    </message>
    <message>
        <source>The patch is for %1 files; this file is %2.</source>
        <translation>Der Patch ist für %1-Dateien; diese Datei ist %2.</translation>
    </message>
    <message>
        <source>The patch sets the cell %1 to &quot;%2&quot;, which is no value of that column.</source>
        <translation>Der Patch setzt die Zelle %1 auf &quot;%2&quot;, was kein Wert dieser Spalte ist.</translation>
    </message>
    <message>
        <source>The cell %1 holds &quot;%2&quot;; the patch expects &quot;%3&quot;.</source>
        <translation>Die Zelle %1 enthält &quot;%2&quot;; der Patch erwartet &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The patch is not valid: %1</source>
        <translation>Der Patch ist ungültig: %1</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>a number with a fraction or an exponent</source>
        <translation>eine Zahl mit Nachkommastellen oder Exponent</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>ein Text</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>eine Liste</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>%1 is missing.</source>
        <translation>%1 fehlt.</translation>
    </message>
    <message>
        <source>%1 must be an object, not %2.</source>
        <translation>%1 muss ein Objekt sein, nicht %2.</translation>
    </message>
    <message>
        <source>%1 is not a member the patch format knows.</source>
        <translation>%1 ist kein Element, das das Patch-Format kennt.</translation>
    </message>
    <message>
        <source>%1 must be a text, not %2.</source>
        <translation>%1 muss ein Text sein, nicht %2.</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3, not %4.</source>
        <translation>%1 muss eine ganze Zahl von %2 bis %3 sein, nicht %4.</translation>
    </message>
    <message>
        <source>%1 must be a list, not %2.</source>
        <translation>%1 muss eine Liste sein, nicht %2.</translation>
    </message>
    <message>
        <source>%1 must name a game&apos;s work mode, as &quot;Work Mode: LCS PS2&quot;, not &quot;%2&quot;.</source>
        <translation>%1 muss den Arbeitsmodus eines Spiels nennen, wie &quot;Work Mode: LCS PS2&quot;, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 must be &quot;%2&quot;: this is not a Quillmore patch.</source>
        <translation>%1 muss &quot;%2&quot; sein: das ist kein Quillmore-Patch.</translation>
    </message>
    <message>
        <source>%1 must be a whole number, not %2.</source>
        <translation>%1 muss eine ganze Zahl sein, nicht %2.</translation>
    </message>
    <message>
        <source>The patch is of format version %1; this Quillmore reads version %2.</source>
        <translation>Der Patch hat die Formatversion %1; dieses Quillmore liest Version %2.</translation>
    </message>
    <message>
        <source>%1 must be handling, weapons, particle or pedstats, not &quot;%2&quot;.</source>
        <translation>%1 muss handling, weapons, particle oder pedstats sein, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 is &quot;%2&quot;, but a %3 patch changes %4 tables.</source>
        <translation>%1 ist &quot;%2&quot;, aber ein %3-Patch ändert %4-Tabellen.</translation>
    </message>
    <message>
        <source>%1 is larger than the TM2 file of any texture level.</source>
        <translation>%1 ist größer als die TM2-Datei jedes Textur-Levels.</translation>
    </message>
    <message>
        <source>%1 is not base64: %2.</source>
        <translation>%1 ist kein Base64: %2.</translation>
    </message>
    <message>
        <source>%1 is not a TM2 file: it must start with &quot;TIM2&quot; and hold a 64-byte header.</source>
        <translation>%1 ist keine TM2-Datei: sie muss mit &quot;TIM2&quot; beginnen und einen 64-Byte-Header enthalten.</translation>
    </message>
    <message>
        <source>%1 must be hud, generic, particle, fonts or menu, not &quot;%2&quot;.</source>
        <translation>%1 muss hud, generic, particle, fonts oder menu sein, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 is longer than the 80 bytes a texture name can have.</source>
        <translation>%1 ist länger als die 80 Bytes, die ein Texturname haben kann.</translation>
    </message>
    <message>
        <source>%1 must be a UTC time as &quot;2026-12-13T03:15:07Z&quot;, not &quot;%2&quot;.</source>
        <translation>%1 muss eine UTC-Zeit wie &quot;2026-12-13T03:15:07Z&quot; sein, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 changes a cell that an earlier entry changes.</source>
        <translation>%1 ändert eine Zelle, die schon ein früherer Eintrag ändert.</translation>
    </message>
    <message>
        <source>%1 replaces a texture level that an earlier entry replaces.</source>
        <translation>%1 ersetzt ein Textur-Level, das schon ein früherer Eintrag ersetzt.</translation>
    </message>
    <message>
        <source>The patch cannot be written as JSON: %1</source>
        <translation>Der Patch kann nicht als JSON geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The patch is not valid JSON: %1.</source>
        <translation>Der Patch ist kein gültiges JSON: %1.</translation>
    </message>
    <message>
        <source>the whole text must be an object, not %1.</source>
        <translation>der ganze Text muss ein Objekt sein, nicht %1.</translation>
    </message>
    <message>
        <source>The patch file %1 holds %2 bytes, more than any game.dtz needs (%3 at most); it was not read.</source>
        <translation>Die Patch-Datei %1 enthält %2 Bytes, mehr als jede game.dtz braucht (höchstens %3); sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2; no player patch was made.</source>
        <translation>%1 kann nicht gelesen werden: %2; es wurde kein Spieler-Patch erstellt.</translation>
    </message>
    <message>
        <source>%1 cannot be read; no player patch was made.</source>
        <translation>%1 kann nicht gelesen werden; es wurde kein Spieler-Patch erstellt.</translation>
    </message>
    <message>
        <source>Making a player patch needs xdelta3, which is not installed; on Debian and Ubuntu it comes in the package xdelta3 (sudo apt-get install xdelta3).</source>
        <translation>Zum Erstellen eines Spieler-Patches wird xdelta3 gebraucht, das nicht installiert ist; unter Debian und Ubuntu ist es im Paket xdelta3 enthalten (sudo apt-get install xdelta3).</translation>
    </message>
    <message>
        <source>xdelta3 could not be started: %1.</source>
        <translation>xdelta3 konnte nicht gestartet werden: %1.</translation>
    </message>
    <message>
        <source>Making a player patch is not supported on this system yet.</source>
        <translation>Das Erstellen eines Spieler-Patches wird auf diesem System noch nicht unterstützt.</translation>
    </message>
    <message>
        <source>%1 is both the original and the edited image; no player patch was made.</source>
        <translation>%1 ist zugleich das Original- und das bearbeitete Image; es wurde kein Spieler-Patch erstellt.</translation>
    </message>
    <message>
        <source>xdelta3 could not make the player patch.</source>
        <translation>xdelta3 konnte den Spieler-Patch nicht erstellen.</translation>
    </message>
    <message>
        <source>xdelta3 could not make the player patch: %1</source>
        <translation>xdelta3 konnte den Spieler-Patch nicht erstellen: %1</translation>
    </message>
    <message>
        <source>The player patch could not be written as %1: %2.</source>
        <translation>Der Spieler-Patch konnte nicht als %1 geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>%1 has changed on disk since it was opened or saved, or cannot be read; its unsaved edits cannot be compared with it.</source>
        <translation>%1 wurde auf der Festplatte geändert, seit es geöffnet oder gespeichert wurde, oder kann nicht gelesen werden; die ungespeicherten Änderungen lassen sich nicht damit vergleichen.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot remove %1.</source>
        <translation>%1 kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The unsaved changes to %1 from %2 no longer apply: the file has changed since. Nothing was changed; they are kept in %3.</source>
        <translation>Die ungespeicherten Änderungen an %1 vom %2 passen nicht mehr: die Datei hat sich seitdem geändert. Es wurde nichts geändert; sie bleiben in %3 erhalten.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened.</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit es geöffnet wurde.</translation>
    </message>
    <message>
        <source>%1 is no longer there: it was deleted or moved away since it was opened.</source>
        <translation>%1 ist nicht mehr da: es wurde gelöscht oder verschoben, seit es geöffnet wurde.</translation>
    </message>
    <message>
        <source>%1 has other names (hard links), so it is written in place for every name to see the save. Backups are turned off, so no copy of the file is kept first, and an interrupted save could leave it damaged.</source>
        <translation>%1 hat weitere Namen (Hardlinks) und wird daher an Ort und Stelle geschrieben, damit jeder Name das Gespeicherte sieht. Backups sind ausgeschaltet, also wird vorher keine Kopie der Datei angelegt, und ein unterbrochenes Speichern könnte sie beschädigt zurücklassen.</translation>
    </message>
    <message>
        <source>%1 Nothing was written.</source>
        <translation>%1 Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 Nothing was written; %2.</source>
        <translation>%1 Es wurde nichts geschrieben; %2.</translation>
    </message>
    <message>
        <source>%1 opens here, but the games&apos; zlib refuses its stream (%2), so the game would not load it. Saving writes a stream the game reads.</source>
        <translation>%1 lässt sich hier öffnen, aber das zlib der Spiele lehnt seinen Stream ab (%2), daher würde das Spiel ihn nicht laden. Speichern schreibt einen Stream, den das Spiel liest.</translation>
    </message>
</context>
<context>
    <name>dtz</name>
    <message>
        <source>out of memory</source>
        <translation>kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>no progress possible</source>
        <translation>kein Fortschritt möglich</translation>
    </message>
    <message>
        <source>inconsistent stream state</source>
        <translation>widersprüchlicher Zustand des Datenstroms</translation>
    </message>
    <message>
        <source>zlib error %1</source>
        <translation>zlib-Fehler %1</translation>
    </message>
    <message>
        <source>cannot start the inflater</source>
        <translation>der Entpacker kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>the unpacked data would exceed %1 MiB</source>
        <translation>die entpackten Daten würden %1 MiB überschreiten</translation>
    </message>
    <message>
        <source>the compressed data ends before the end of its stream</source>
        <translation>die gepackten Daten enden vor dem Ende ihres Datenstroms</translation>
    </message>
    <message>
        <source>cannot start the deflater</source>
        <translation>der Packer kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Cannot follow the link %1: %2</source>
        <translation>Der Verknüpfung %1 kann nicht gefolgt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create a file beside %1: %2</source>
        <translation>Neben %1 kann keine Datei angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>%1 was saved, but it could not keep its owner and group %2: it now belongs to %3 (%4).</source>
        <translation>%1 wurde gespeichert, konnte aber Besitzer und Gruppe %2 nicht behalten: die Datei gehört jetzt %3 (%4).</translation>
    </message>
    <message>
        <source>Work Mode: none</source>
        <translation>Arbeitsmodus: keiner</translation>
    </message>
    <message>
        <source>Work Mode: %1</source>
        <translation>Arbeitsmodus: %1</translation>
    </message>
</context>
<context>
    <name>quill::app::AboutWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>About - Quillmore</source>
        <translation>Über - Quillmore</translation>
    </message>
    <message>
        <source>Version: %1 development</source>
        <translation>Version: %1 Entwicklung</translation>
    </message>
    <message>
        <source>Quillmore is made by Ravelin, 2010-2013.</source>
        <translation>Quillmore wurde von Ravelin erstellt, 2010-2013.</translation>
    </message>
    <message>
        <source>CAUTION! ABOUT TEXTURE EDITOR MODULE.</source>
        <translation>ACHTUNG! ZUM TEXTUR-EDITOR.</translation>
    </message>
    <message>
        <source>This program contains texture editor module which makes it possible to change in-game textures.</source>
        <translation>Dieses Programm enthält einen Textur-Editor, mit dem sich Texturen im Spiel ändern lassen.</translation>
    </message>
    <message>
        <source>Please note several fundamentally important  issues  related  to  its  acceptable  usage.</source>
        <translation>Bitte beachten Sie einige grundlegend wichtige Punkte zu seiner zulässigen Nutzung.</translation>
    </message>
    <message>
        <source>Developer   does not  endorse  or  encourage any usage of this program, which is not consistent  with  human  moral</source>
        <translation>Der Entwickler billigt oder fördert keine Nutzung dieses Programms, die nicht mit menschlichen moralischen</translation>
    </message>
    <message>
        <source>principles  or  which  can  insult  someone&apos;s  moral  dignity,  national  or  religious  personality.</source>
        <translation>Grundsätzen vereinbar ist oder die jemandes moralische Würde, nationale oder religiöse Identität verletzen kann.</translation>
    </message>
    <message>
        <source>This  primarily  applies  to  all  modified  in-game  textures.  This textures must not  contain any  kinds of  obscenities, </source>
        <translation>Das gilt vor allem für alle veränderten Texturen im Spiel. Diese Texturen dürfen keinerlei Obszönitäten, </translation>
    </message>
    <message>
        <source>abusive inscriptions or any other insulting materials. In any form, direct or indirectly hidden (&apos;pseudo-humorous&apos;, etc.)</source>
        <translation>beleidigende Aufschriften oder sonstiges beleidigendes Material enthalten. In keiner Form, weder direkt noch versteckt (&apos;pseudo-humorvoll&apos; usw.)</translation>
    </message>
</context>
<context>
    <name>quill::app::ChangeCellsDialog</name>
    <message>
        <source>Set to</source>
        <translation>Setzen auf</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Multiply by</source>
        <translation>Multiplizieren mit</translation>
    </message>
    <message>
        <source>Change by %</source>
        <translation>Ändern um %</translation>
    </message>
    <message>
        <source>Change selected cells</source>
        <translation>Ausgewählte Zellen ändern</translation>
    </message>
    <message>
        <source>Change %1:</source>
        <translation>%1 ändern:</translation>
    </message>
    <message>
        <source>a number, as 10 or -0.5</source>
        <translation>eine Zahl, etwa 10 oder -0.5</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number.</source>
        <translation>&quot;%1&quot; ist keine Zahl.</translation>
    </message>
</context>
<context>
    <name>quill::app::CommandLine</name>
    <message>
        <source>Quillmore opens, shows and edits game.dtz, the zlib-packed data container of the
PlayStation games LCS and VCS (PS2 and PSP builds): the textures of its texture
dictionaries and its handling, weapon, particle and pedestrian tables.</source>
        <translation>Quillmore öffnet, zeigt und bearbeitet game.dtz, den zlib-gepackten Datencontainer
der PlayStation-Spiele LCS und VCS (PS2- und PSP-Versionen): die Texturen seiner
Textur-Dictionaries und seine Handling-, Waffen-, Partikel- und Fußgängertabellen.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>The game.dtz to open at start.</source>
        <translation>Die game.dtz, die beim Start geöffnet wird.</translation>
    </message>
</context>
<context>
    <name>quill::app::ComparisonState</name>
    <message>
        <source>Cannot compare with %1:

%2</source>
        <translation>Vergleich mit %1 nicht möglich:

%2</translation>
    </message>
    <message>
        <source>The comparison with %1 has ended:

%2</source>
        <translation>Der Vergleich mit %1 ist beendet:

%2</translation>
    </message>
    <message>
        <source>Take from other file</source>
        <translation>Aus anderer Datei übernehmen</translation>
    </message>
</context>
<context>
    <name>quill::app::DescriptionWindow</name>
    <message>
        <source>Description - Quillmore</source>
        <translation>Beschreibung - Quillmore</translation>
    </message>
    <message>
        <source>Quillmore is an advanced resource editor for GTA:LCS and GTA:VCS, which are contained in game.dtz (on both platforms - </source>
        <translation>Quillmore ist ein fortgeschrittener Ressourcen-Editor für GTA:LCS und GTA:VCS, deren Ressourcen in game.dtz liegen (auf beiden Plattformen - </translation>
    </message>
    <message>
        <source>PSP and PS2). Textures </source>
        <translation>PSP und PS2). Texturen </translation>
    </message>
    <message>
        <source>and configuration data settings (vehicle, weapon parameters, etc).</source>
        <translation>und Konfigurationsdaten (Fahrzeug-, Waffenparameter usw.).</translation>
    </message>
    <message>
        <source>Version: %1 public</source>
        <translation>Version: %1 öffentlich</translation>
    </message>
    <message>
        <source>Designer: Ravelin</source>
        <translation>Entwickler: Ravelin</translation>
    </message>
    <message>
        <source>Years: 2010-2013</source>
        <translation>Jahre: 2010-2013</translation>
    </message>
    <message>
        <source>Supported platforms: PSP and PS2</source>
        <translation>Unterstützte Plattformen: PSP und PS2</translation>
    </message>
    <message>
        <source>Supported formats: *.dtz</source>
        <translation>Unterstützte Formate: *.dtz</translation>
    </message>
    <message>
        <source>Features:</source>
        <translation>Funktionen:</translation>
    </message>
    <message>
        <source>* Support for texture resources in game.dtz (hud, particle, generic, fonts, menu): preview, import and export.</source>
        <translation>* Texturen in game.dtz (hud, particle, generic, fonts, menu): Vorschau, Import und Export.</translation>
    </message>
    <message>
        <source>* Support for configuration data resources in game.dtz (weapons, handling, particle, pedstats): preview and edit.</source>
        <translation>* Konfigurationsdaten in game.dtz (weapons, handling, particle, pedstats): Vorschau und Bearbeitung.</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Hinweise:</translation>
    </message>
    <message>
        <source>* Replaced textures should have the same parameters as the original ones.</source>
        <translation>* Ersetzte Texturen sollten dieselben Parameter wie die Originale haben.</translation>
    </message>
    <message>
        <source>* Application is still on testing development stage. Possible buggs will be corrected in future versions. In particular, it will support larger </source>
        <translation>* Das Programm ist noch in der Testphase. Mögliche Fehler werden in künftigen Versionen behoben. Insbesondere wird es eine größere </translation>
    </message>
    <message>
        <source>amount of resources in </source>
        <translation>Zahl von Ressourcen in </translation>
    </message>
    <message>
        <source>game.dtz.</source>
        <translation>game.dtz unterstützen.</translation>
    </message>
    <message>
        <source>* Many fields of configuration data are not described. For clarification edit settings.ini. Also it is better to publish descriptions in forum </source>
        <translation>* Viele Felder der Konfigurationsdaten sind nicht beschrieben. Zur Klärung settings.ini bearbeiten. Beschreibungen am besten auch im Forum </translation>
    </message>
    <message>
        <source>thread (link below).</source>
        <translation>veröffentlichen (Thread-Link unten).</translation>
    </message>
    <message>
        <source>* If for some reason program run occurs errors, remove the registry key &quot;Run Mode&quot; at &quot;HKEY_CURRENT_USER/Software/Ravelin </source>
        <translation>* Treten beim Programmstart aus irgendeinem Grund Fehler auf, den Registry-Schlüssel &quot;Run Mode&quot; unter &quot;HKEY_CURRENT_USER/Software/Ravelin </translation>
    </message>
    <message>
        <source>Quillmore&quot;.</source>
        <translation>Quillmore&quot; entfernen.</translation>
    </message>
    <message>
        <source>Ctrl+A - switching alpha modes in the texture editor module.</source>
        <translation>Ctrl+A - Alpha-Modus im Textur-Editor umschalten.</translation>
    </message>
    <message>
        <source>Web site: %1</source>
        <translation>Website: %1</translation>
    </message>
    <message>
        <source>Forum thread: %1</source>
        <translation>Forumsthread: %1</translation>
    </message>
    <message>
        <source>Please spread a link to the site instead of the program itself.</source>
        <translation>Bitte einen Link zur Seite weitergeben statt des Programms selbst.</translation>
    </message>
    <message>
        <source>Application will be updated periodically.</source>
        <translation>Das Programm wird regelmäßig aktualisiert.</translation>
    </message>
</context>
<context>
    <name>quill::app::DialogChannel</name>
    <message>
        <source>Patches (*.json);;All files (*)</source>
        <translation>Patches (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>LCS and VCS game data (*.dtz);;All files (*)</source>
        <translation>LCS- und VCS-Spieldaten (*.dtz);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>CSV for spreadsheets (*.csv);;JSON (*.json)</source>
        <translation>CSV für Tabellenkalkulation (*.csv);;JSON (*.json)</translation>
    </message>
    <message>
        <source>Tables (*.csv *.json);;All files (*)</source>
        <translation>Tabellen (*.csv *.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Game data and disc images (*.dtz *.DTZ *.iso *.ISO *.cso *.CSO *.zso *.ZSO);;All files (*)</source>
        <translation>Spieldaten und Disc-Images (*.dtz *.DTZ *.iso *.ISO *.cso *.CSO *.zso *.ZSO);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Disc images (*.iso *.ISO *.cso *.CSO *.zso *.ZSO);;All files (*)</source>
        <translation>Disc-Images (*.iso *.ISO *.cso *.CSO *.zso *.ZSO);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>xdelta patches (*.xdelta);;All files (*)</source>
        <translation>xdelta-Patches (*.xdelta);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>GIMP palette (*.gpl);;PNG swatch strip (*.png)</source>
        <translation>GIMP-Palette (*.gpl);;PNG-Farbstreifen (*.png)</translation>
    </message>
    <message>
        <source>Palettes (*.gpl *.png);;All files (*)</source>
        <translation>Paletten (*.gpl *.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>quill::app::EditorSession</name>
    <message>
        <source>%1 has ended.</source>
        <translation>%1 wurde beendet.</translation>
    </message>
    <message>
        <source>%1 Which one shall open?</source>
        <translation>%1 Welche soll geöffnet werden?</translation>
    </message>
    <message>
        <source>Finish it</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Put the original back</source>
        <translation>Original zurückholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 Overwrite it?</source>
        <translation>%1 Überschreiben?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>%1 Save it anew as %2?</source>
        <translation>%1 Neu speichern als %2?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>%1 Save it in place?</source>
        <translation>%1 Direkt speichern?</translation>
    </message>
    <message>
        <source>Save in place</source>
        <translation>Direkt speichern</translation>
    </message>
    <message>
        <source>%1 Move it to the end of the image? A loader that reads the file by its sector address may then fail to find it.</source>
        <translation>%1 Ans Ende des Images verschieben? Ein Loader, der die Datei über ihre Sektoradresse liest, findet sie dann womöglich nicht mehr.</translation>
    </message>
    <message>
        <source>Move to the end</source>
        <translation>Ans Ende verschieben</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>%1 wird geschrieben</translation>
    </message>
    <message>
        <source>Save and run needs a disc image: open the game.dtz inside the game&apos;s disc image (ISO, CSO or ZSO), and the emulator runs that image.</source>
        <translation>Speichern und starten braucht ein Disc-Image: Öffnen Sie die game.dtz im Disc-Image des Spiels (ISO, CSO oder ZSO), dann startet der Emulator dieses Image.</translation>
    </message>
    <message>
        <source>Running %1 with %2.</source>
        <translation>%1 wird mit %2 gestartet.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2.</source>
        <translation>%1 konnte nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>No emulator is set in Edit &gt; Preferences…, and none was found: %1. Set the command line that runs yours there.</source>
        <translation>In Bearbeiten &gt; Einstellungen… ist kein Emulator eingetragen, und keiner wurde gefunden: %1. Tragen Sie dort die Befehlszeile Ihres Emulators ein.</translation>
    </message>
    <message>
        <source>pcsx2-qt or pcsx2 run PS2 images</source>
        <translation>pcsx2-qt oder pcsx2 starten PS2-Images</translation>
    </message>
    <message>
        <source>PPSSPPSDL, PPSSPPQt or ppsspp run PSP images</source>
        <translation>PPSSPPSDL, PPSSPPQt oder ppsspp starten PSP-Images</translation>
    </message>
    <message>
        <source>No emulator is set in Edit &gt; Preferences…. Run the image with this command line, and keep it there?

%1</source>
        <translation>In Bearbeiten &gt; Einstellungen… ist kein Emulator eingetragen. Das Image mit dieser Befehlszeile starten und sie dort eintragen?

%1</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>A player patch is made from disc images: open the game.dtz inside the game&apos;s disc image, save the changes there, then export the patch.</source>
        <translation>Ein Spieler-Patch wird aus Disc-Images erstellt: Öffnen Sie die game.dtz im Disc-Image des Spiels, speichern Sie die Änderungen dort und exportieren Sie dann den Patch.</translation>
    </message>
    <message>
        <source>The player patch is made from %1 as it is on disk. Save the changes first?</source>
        <translation>Der Spieler-Patch wird aus %1 so erstellt, wie es auf der Festplatte liegt. Änderungen zuerst speichern?</translation>
    </message>
    <message>
        <source>Making the player patch</source>
        <translation>Spieler-Patch wird erstellt</translation>
    </message>
    <message>
        <source>The player patch was not made: it was stopped.</source>
        <translation>Der Spieler-Patch wurde nicht erstellt: er wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Player patch written to %1 (%2 bytes).</source>
        <translation>Spieler-Patch nach %1 geschrieben (%2 Bytes).</translation>
    </message>
    <message>
        <source>Change %1 cells</source>
        <translation>Zellen in %1 ändern</translation>
    </message>
    <message>
        <source>Edit %1 cell %2</source>
        <translation>Zelle %2 in %1 bearbeiten</translation>
    </message>
    <message>
        <source>Import texture %1</source>
        <translation>Textur %1 importieren</translation>
    </message>
    <message>
        <source>A copy was saved as %1.</source>
        <translation>Eine Kopie wurde als %1 gespeichert.</translation>
    </message>
    <message>
        <source>No such texture.</source>
        <translation>Diese Textur gibt es nicht.</translation>
    </message>
</context>
<context>
    <name>quill::app::EmulatorRun</name>
    <message>
        <source>the command line is empty</source>
        <translation>die Befehlszeile ist leer</translation>
    </message>
</context>
<context>
    <name>quill::app::ExternalEdits</name>
    <message>
        <source>No work folder can be made in %1.</source>
        <translation>In %1 kann kein Arbeitsordner angelegt werden.</translation>
    </message>
</context>
<context>
    <name>quill::app::FileBar</name>
    <message>
        <source>%1 was deleted or moved away by another program. Your changes here are not saved, nor kept for recovery after a crash; Save will ask, then write the file anew where it was.</source>
        <translation>%1 wurde von einem anderen Programm gelöscht oder verschoben. Ihre Änderungen hier sind nicht gespeichert und nach einem Absturz nicht wiederherstellbar; Speichern fragt nach und schreibt die Datei dann neu an ihren Ort.</translation>
    </message>
    <message>
        <source>%1 was deleted or moved away by another program. Save will ask, then write it anew where it was.</source>
        <translation>%1 wurde von einem anderen Programm gelöscht oder verschoben. Speichern fragt nach und schreibt sie dann neu an ihren Ort.</translation>
    </message>
    <message>
        <source>%1 was changed by another program. Your changes here are not saved, nor kept for recovery after a crash; Save will ask before overwriting the file.</source>
        <translation>%1 wurde von einem anderen Programm geändert. Ihre Änderungen hier sind nicht gespeichert und nach einem Absturz nicht wiederherstellbar; Speichern fragt vor dem Überschreiben der Datei nach.</translation>
    </message>
    <message>
        <source>%1 was changed by another program.</source>
        <translation>%1 wurde von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Open the file again as it is on disk</source>
        <translation>Die Datei neu öffnen, wie sie auf der Festplatte liegt</translation>
    </message>
    <message>
        <source>Close this bar</source>
        <translation>Diese Leiste schließen</translation>
    </message>
</context>
<context>
    <name>quill::app::FindInTablesDialog</name>
    <message>
        <source>%1 (row %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <source>Find in tables</source>
        <translation>In Tabellen suchen</translation>
    </message>
    <message>
        <source>Text or number to find</source>
        <translation>Gesuchter Text oder Zahl</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Whole cell</source>
        <translation>Ganze Zelle</translation>
    </message>
    <message>
        <source>The cell&apos;s whole text, not a part of it</source>
        <translation>Der ganze Text der Zelle, kein Teil davon</translation>
    </message>
    <message>
        <source>Number by value</source>
        <translation>Zahl nach Wert</translation>
    </message>
    <message>
        <source>The number whatever its text: 30 finds 30, 30.0 and $1E where the column stores that value</source>
        <translation>Die Zahl, gleich wie geschrieben: 30 findet 30, 30.0 und $1E, wo die Spalte diesen Wert speichert</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation>Keine Datei geöffnet.</translation>
    </message>
    <message>
        <source>No cell holds &quot;%1&quot;.</source>
        <translation>Keine Zelle enthält &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 cell(s) found; Enter or a double-click shows one.</source>
        <translation>%1 Zelle(n) gefunden; Enter oder Doppelklick zeigt eine an.</translation>
    </message>
</context>
<context>
    <name>quill::app::GreetingWindow</name>
    <message>
        <source>  Quillmore  </source>
        <translation>  Quillmore  </translation>
    </message>
    <message>
        <source>    Version: %1  </source>
        <translation>    Version: %1  </translation>
    </message>
    <message>
        <source>Made by Ravelin, 2010-2013</source>
        <translation>Erstellt von Ravelin, 2010-2013</translation>
    </message>
    <message>
        <source>   For news, updates and other useful info, please visit official site:</source>
        <translation>   Neuigkeiten, Updates und weitere nützliche Infos gibt es auf der offiziellen Seite:</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>   This message is only displayed on the first time you load the application.</source>
        <translation>   Diese Meldung erscheint nur beim ersten Start des Programms.</translation>
    </message>
    <message>
        <source>Cannot write the file %1</source>
        <translation>Die Datei %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>quill::app::GridFilterBar</name>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>rows with a cell containing…</source>
        <translation>Zeilen mit einer Zelle, die enthält…</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Any column</source>
        <translation>Jede Spalte</translation>
    </message>
</context>
<context>
    <name>quill::app::GuideWindow</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Handbuch</translation>
    </message>
</context>
<context>
    <name>quill::app::ImportPreviewDialog</name>
    <message>
        <source>Rebuild smaller levels</source>
        <translation>Kleinere Level neu erzeugen</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>%1 importieren</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Neue Palette</translation>
    </message>
    <message>
        <source>Keep this texture&apos;s palette</source>
        <translation>Palette der Textur behalten</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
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
    <name>quill::app::MainWindow</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save copy as…</source>
        <translation>Kopie speichern unter…</translation>
    </message>
    <message>
        <source>Save and run</source>
        <translation>Speichern und starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Apply patch…</source>
        <translation>Patch anwenden…</translation>
    </message>
    <message>
        <source>Export player patch…</source>
        <translation>Spieler-Patch exportieren…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
    <message>
        <source>Alpha mode</source>
        <translation>Alpha-Modus</translation>
    </message>
    <message>
        <source>Swizzled</source>
        <translation>Swizzled</translation>
    </message>
    <message>
        <source>Dont save handling</source>
        <translation>Handling nicht speichern</translation>
    </message>
    <message>
        <source>Dont save weapons</source>
        <translation>Waffen nicht speichern</translation>
    </message>
    <message>
        <source>Dont save pedstats</source>
        <translation>Pedstats nicht speichern</translation>
    </message>
    <message>
        <source>Dont save particle</source>
        <translation>Partikel nicht speichern</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Change selected cells…</source>
        <translation>Ausgewählte Zellen ändern…</translation>
    </message>
    <message>
        <source>Fill down</source>
        <translation>Nach unten füllen</translation>
    </message>
    <message>
        <source>Fill right</source>
        <translation>Nach rechts füllen</translation>
    </message>
    <message>
        <source>%1 cell of %2</source>
        <translation>%1 Zelle in %2</translation>
    </message>
    <message>
        <source>%1 cells of %2</source>
        <translation>%1 Zellen in %2</translation>
    </message>
    <message>
        <source>textures</source>
        <translation>Texturen</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Tabellen</translation>
    </message>
    <message>
        <source>The preferences could not be stored in %1; they hold until Quillmore is closed.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden; sie gelten, bis Quillmore geschlossen wird.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>%1

The file was not saved; nothing on disk was changed.</source>
        <translation>%1

Die Datei wurde nicht gespeichert; auf der Festplatte wurde nichts geändert.</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Handbuch</translation>
    </message>
</context>
<context>
    <name>quill::app::PaletteView</name>
    <message>
        <source>Index: %1  %2  Alpha: %3</source>
        <translation>Index: %1  %2  Alpha: %3</translation>
    </message>
    <message>
        <source>Palette: click an entry to mark the pixels using it</source>
        <translation>Palette: Eintrag anklicken, um die Pixel zu markieren, die ihn nutzen</translation>
    </message>
</context>
<context>
    <name>quill::app::PreferencesDialog</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Keep a backup of the original file</source>
        <translation>Backup der Originaldatei behalten</translation>
    </message>
    <message>
        <source>Preferences - Quillmore</source>
        <translation>Einstellungen - Quillmore</translation>
    </message>
    <message>
        <source>Before the first save over a file, the file as it was is kept beside it (game.dtz as game.dtz.bak). An existing backup is never overwritten.</source>
        <translation>Vor dem ersten Speichern über eine Datei wird sie, wie sie war, daneben aufbewahrt (game.dtz als game.dtz.bak). Ein vorhandenes Backup wird nie überschrieben.</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>System follows the desktop&apos;s colours; Light and Dark look alike on every desktop.</source>
        <translation>System folgt den Farben des Desktops; Hell und Dunkel sehen auf jedem Desktop gleich aus.</translation>
    </message>
    <message>
        <source>Emulator:</source>
        <translation>Emulator:</translation>
    </message>
    <message>
        <source>The command line File &gt; &quot;Save and run&quot; starts on the saved disc image, %f standing for the image (at the end when left out). Left empty, an emulator found on the system is offered.</source>
        <translation>Die Befehlszeile, die Datei &gt; &quot;Speichern und starten&quot; mit dem gespeicherten Disc-Image startet; %f steht für das Image (fehlt es, kommt es ans Ende). Leer gelassen, wird ein auf dem System gefundener Emulator angeboten.</translation>
    </message>
    <message>
        <source>Paint program:</source>
        <translation>Malprogramm:</translation>
    </message>
    <message>
        <source>The program &quot;Edit in external program&quot; opens a texture&apos;s PNG with, the file given as its one argument. Left empty, the desktop&apos;s program for PNG files.</source>
        <translation>Das Programm, mit dem &quot;In externem Programm bearbeiten&quot; das PNG einer Textur öffnet, die Datei als einziges Argument. Leer gelassen, das Programm des Desktops für PNG-Dateien.</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Applies at the next start.</source>
        <translation>Gilt ab dem nächsten Start.</translation>
    </message>
</context>
<context>
    <name>quill::app::PreviewFiles</name>
    <message>
        <source>Cannot write the preview file %1: %2</source>
        <translation>Die Vorschaudatei %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>quill::app::PreviewPanel</name>
    <message>
        <source>Ctrl+wheel, Ctrl++ and Ctrl+- zoom; Ctrl+0 fits</source>
        <translation>Ctrl+Mausrad, Ctrl++ und Ctrl+- zoomen; Ctrl+0 passt an</translation>
    </message>
    <message>
        <source>Background: Transparent</source>
        <translation>Hintergrund: Transparent</translation>
    </message>
    <message>
        <source>Background: White</source>
        <translation>Hintergrund: Weiß</translation>
    </message>
    <message>
        <source>Background: Light Green</source>
        <translation>Hintergrund: Hellgrün</translation>
    </message>
    <message>
        <source>Background: Green</source>
        <translation>Hintergrund: Grün</translation>
    </message>
    <message>
        <source>Background: Aero</source>
        <translation>Hintergrund: Aero</translation>
    </message>
    <message>
        <source>Background: Yellow</source>
        <translation>Hintergrund: Gelb</translation>
    </message>
    <message>
        <source>Background: Pink</source>
        <translation>Hintergrund: Rosa</translation>
    </message>
    <message>
        <source>Background: Gray</source>
        <translation>Hintergrund: Grau</translation>
    </message>
    <message>
        <source>Zoom: Fit</source>
        <translation>Zoom: Passend</translation>
    </message>
    <message>
        <source>Zoom: %1%</source>
        <translation>Zoom: %1%</translation>
    </message>
</context>
<context>
    <name>quill::app::RecoveryKeeper</name>
    <message>
        <source>The unsaved changes could not be kept for recovery after a crash. %1

They are still here in the editor; saving keeps them.</source>
        <translation>Die ungespeicherten Änderungen konnten nicht für eine Wiederherstellung nach einem Absturz gesichert werden. %1

Sie sind noch hier im Editor; Speichern bewahrt sie.</translation>
    </message>
    <message>
        <source>Recover the unsaved changes to %1 from %2?</source>
        <translation>Die ungespeicherten Änderungen an %1 vom %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>The unsaved changes kept in %1 cannot be recovered. %2</source>
        <translation>Die in %1 gesicherten ungespeicherten Änderungen können nicht wiederhergestellt werden. %2</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>quill::app::TableFiles</name>
    <message>
        <source>%1

%2, row %3 (%4), column %5 (%6): &quot;%7&quot;

The table was not imported; nothing changed.</source>
        <translation>%1

%2, Zeile %3 (%4), Spalte %5 (%6): &quot;%7&quot;

Die Tabelle wurde nicht importiert; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>A table is written as a .csv or a .json file; %1 is neither. Nothing was written.</source>
        <translation>Eine Tabelle wird als .csv- oder .json-Datei geschrieben; %1 ist keins von beiden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1: %2

The table was not imported; nothing changed.</source>
        <translation>%1: %2

Die Tabelle wurde nicht importiert; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>%1 holds the %2 table as it is; no cell changed.</source>
        <translation>%1 enthält die Tabelle %2 unverändert; keine Zelle wurde geändert.</translation>
    </message>
    <message>
        <source>Import table %1</source>
        <translation>Tabelle %1 importieren</translation>
    </message>
</context>
<context>
    <name>quill::app::TableGrid</name>
    <message>
        <source>Fill selection</source>
        <translation>Auswahl füllen</translation>
    </message>
    <message>
        <source>Chart column</source>
        <translation>Spalte als Diagramm</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste as block</source>
        <translation>Als Block einfügen</translation>
    </message>
    <message>
        <source>Find row…</source>
        <translation>Zeile suchen…</translation>
    </message>
    <message>
        <source>Take from other file</source>
        <translation>Aus anderer Datei übernehmen</translation>
    </message>
    <message>
        <source>Fill down</source>
        <translation>Nach unten füllen</translation>
    </message>
    <message>
        <source>Fill right</source>
        <translation>Nach rechts füllen</translation>
    </message>
    <message>
        <source>A block cannot be pasted into the caption row or the caption column. Nothing was pasted.</source>
        <translation>Ein Block kann nicht in die Beschriftungszeile oder -spalte eingefügt werden. Es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>The block on the clipboard has %1 row(s) and %2 column(s); from the current cell it reaches past the end of the table. Nothing was pasted.</source>
        <translation>Der Block in der Zwischenablage hat %1 Zeile(n) und %2 Spalte(n); ab der aktuellen Zelle reicht er über das Ende der Tabelle hinaus. Es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>Find row</source>
        <translation>Zeile suchen</translation>
    </message>
    <message>
        <source>Row caption contains:</source>
        <translation>Zeilenbeschriftung enthält:</translation>
    </message>
    <message>
        <source>No row caption contains &quot;%1&quot;.</source>
        <translation>Keine Zeilenbeschriftung enthält &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>quill::app::TableMenu</name>
    <message>
        <source>Find in tables…</source>
        <translation>In Tabellen suchen…</translation>
    </message>
    <message>
        <source>Compare with…</source>
        <translation>Vergleichen mit…</translation>
    </message>
    <message>
        <source>Stop comparing</source>
        <translation>Vergleich beenden</translation>
    </message>
    <message>
        <source>Export table…</source>
        <translation>Tabelle exportieren…</translation>
    </message>
    <message>
        <source>Import table…</source>
        <translation>Tabelle importieren…</translation>
    </message>
    <message>
        <source>%1 holds the same tables and textures as the open file. Changes made now are marked as they differ from it; File &gt; &quot;Stop comparing&quot; ends the comparison.</source>
        <translation>%1 enthält dieselben Tabellen und Texturen wie die geöffnete Datei. Änderungen ab jetzt werden markiert, wo sie davon abweichen; Datei &gt; &quot;Vergleich beenden&quot; beendet den Vergleich.</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>Comparing with %1:

%2 cell(s) differ%3, %4 texture level(s)%5.

They are drawn in blue. A cell&apos;s tooltip shows the other file&apos;s text, and &quot;Take from other file&quot; in a grid&apos;s context menu copies it into the selected cells. File &gt; &quot;Stop comparing&quot; ends the comparison.</source>
        <translation>Vergleich mit %1:

%2 Zelle(n) abweichend%3, %4 Textur-Level%5.

Sie sind blau dargestellt. Der Tooltip einer Zelle zeigt den Text der anderen Datei, und &quot;Aus anderer Datei übernehmen&quot; im Kontextmenü einer Tabelle kopiert ihn in die ausgewählten Zellen. Datei &gt; &quot;Vergleich beenden&quot; beendet den Vergleich.</translation>
    </message>
</context>
<context>
    <name>quill::app::TextureController</name>
    <message>
        <source>This texture cannot be shown:
%1</source>
        <translation>Diese Textur kann nicht angezeigt werden:
%1</translation>
    </message>
    <message>
        <source>The picture is %1 x %2; the texture level is %3 x %4. Scale it to the texture&apos;s size?</source>
        <translation>Das Bild ist %1 x %2; das Textur-Level ist %3 x %4. Auf die Größe der Textur skalieren?</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Imported %1: %2</source>
        <translation>%1 importiert: %2</translation>
    </message>
    <message>
        <source>Change palette of %1</source>
        <translation>Palette von %1 ändern</translation>
    </message>
    <message>
        <source>Import palette %1</source>
        <translation>Palette %1 importieren</translation>
    </message>
    <message>
        <source>Rebuild the smaller levels of %1 from each picture saved in the outside program?</source>
        <translation>Die kleineren Level von %1 aus jedem im externen Programm gespeicherten Bild neu erzeugen?</translation>
    </message>
    <message>
        <source>Rebuild</source>
        <translation>Neu erzeugen</translation>
    </message>
    <message>
        <source>Keep them</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>No program opens PNG files on this desktop. Set one in Edit &gt; Preferences…; the picture is %1.</source>
        <translation>Auf diesem Desktop öffnet kein Programm PNG-Dateien. Legen Sie eines in Bearbeiten &gt; Einstellungen… fest; das Bild ist %1.</translation>
    </message>
    <message>
        <source>%1 could not be started. The picture is %2.</source>
        <translation>%1 konnte nicht gestartet werden. Das Bild ist %2.</translation>
    </message>
    <message>
        <source>A palette file ends in .gpl or .png.</source>
        <translation>Eine Palettendatei endet auf .gpl oder .png.</translation>
    </message>
</context>
<context>
    <name>quill::app::TextureExportDialog</name>
    <message>
        <source>Export texture</source>
        <translation>Textur exportieren</translation>
    </message>
</context>
<context>
    <name>quill::app::TextureImportDialog</name>
    <message>
        <source>Import texture</source>
        <translation>Textur importieren</translation>
    </message>
    <message>
        <source>Textures (*.tm2 *.png *.bmp)</source>
        <translation>Texturen (*.tm2 *.png *.bmp)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Rebuild smaller levels</source>
        <translation>Kleinere Level neu erzeugen</translation>
    </message>
    <message>
        <source>Scale each smaller mip level down from the imported one, in the same palette, so that the game shows the new picture at a distance too</source>
        <translation>Jedes kleinere Mip-Level aus dem importierten herunterskalieren, in derselben Palette, damit das Spiel das neue Bild auch aus der Ferne zeigt</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Neue Palette</translation>
    </message>
    <message>
        <source>Keep this texture&apos;s palette</source>
        <translation>Palette der Textur behalten</translation>
    </message>
    <message>
        <source>Colours the palette lacks: a new palette made for the picture, or the nearest entries of the palette as it is (for textures that share it)</source>
        <translation>Farben, die der Palette fehlen: eine neue, für das Bild erstellte Palette oder die nächstliegenden Einträge der bestehenden Palette (für Texturen, die sie teilen)</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Spread the error of a new palette&apos;s colours over neighbouring pixels (libimagequant&apos;s dithering)</source>
        <translation>Den Fehler der Farben einer neuen Palette auf benachbarte Pixel verteilen (Dithering von libimagequant)</translation>
    </message>
</context>
<context>
    <name>quill::app::TexturePage</name>
    <message>
        <source>Alpha Mode: enabled</source>
        <translation>Alpha-Modus: an</translation>
    </message>
    <message>
        <source>Alpha Mode: mixed</source>
        <translation>Alpha-Modus: gemischt</translation>
    </message>
    <message>
        <source>Alpha Mode: disabled</source>
        <translation>Alpha-Modus: aus</translation>
    </message>
    <message>
        <source>Find texture</source>
        <translation>Textur suchen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Swizzled</source>
        <translation>Swizzled</translation>
    </message>
    <message>
        <source>Mip level: 0 is the full size, each next one half as large</source>
        <translation>Mip-Level: 0 ist die volle Größe, jedes weitere halb so groß</translation>
    </message>
    <message>
        <source>Show as read</source>
        <translation>Wie geladen</translation>
    </message>
    <message>
        <source>Show the texture as the file holds it, without its unsaved import (or hold Space over the preview)</source>
        <translation>Die Textur so zeigen, wie die Datei sie enthält, ohne ihren ungespeicherten Import (oder Leertaste über der Vorschau halten)</translation>
    </message>
    <message>
        <source>   Width:</source>
        <translation>   Breite:</translation>
    </message>
    <message>
        <source>   Height:</source>
        <translation>   Höhe:</translation>
    </message>
    <message>
        <source>    Bits per pixel:</source>
        <translation>    Bits pro Pixel:</translation>
    </message>
    <message>
        <source>   Offset:</source>
        <translation>   Offset:</translation>
    </message>
    <message>
        <source>Show the textures as thumbnails</source>
        <translation>Texturen als Miniaturen zeigen</translation>
    </message>
    <message>
        <source>Export palette…</source>
        <translation>Palette exportieren…</translation>
    </message>
    <message>
        <source>Import palette…</source>
        <translation>Palette importieren…</translation>
    </message>
    <message>
        <source>Edit in external program</source>
        <translation>In externem Programm bearbeiten</translation>
    </message>
    <message>
        <source>Double-click an entry to change its colour</source>
        <translation>Doppelklick auf einen Eintrag ändert seine Farbe</translation>
    </message>
    <message>
        <source>%1 is open in an outside program; each save there is imported.</source>
        <translation>%1 ist in einem externen Programm geöffnet; jedes Speichern dort wird importiert.</translation>
    </message>
    <message>
        <source>%1 is open in an outside program; its last save was not imported: %2</source>
        <translation>%1 ist in einem externen Programm geöffnet; das letzte Speichern wurde nicht importiert: %2</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Palette entry %1</source>
        <translation>Paletteneintrag %1</translation>
    </message>
</context>
<context>
    <name>quill::app::UserChannel</name>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>tables</name>
    <message>
        <source>Row %1 %2, column %3 %4 holds %5, which is no number. Nothing was changed.</source>
        <translation>Zeile %1 %2, Spalte %3 %4 enthält %5, das ist keine Zahl. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Row %1 %2, column %3 %4 would become %5, below its smallest value %6. Nothing was changed.</source>
        <translation>Zeile %1 %2, Spalte %3 %4 würde zu %5, unter ihrem kleinsten Wert %6. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Row %1 %2, column %3 %4 would become %5, above its largest value %6. Nothing was changed.</source>
        <translation>Zeile %1 %2, Spalte %3 %4 würde zu %5, über ihrem größten Wert %6. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>1 cell changed</source>
        <translation>1 Zelle geändert</translation>
    </message>
    <message>
        <source>%1 cells changed</source>
        <translation>%1 Zellen geändert</translation>
    </message>
    <message>
        <source>a quote inside a cell that does not start with one</source>
        <translation>ein Anführungszeichen in einer Zelle, die nicht mit einem beginnt</translation>
    </message>
    <message>
        <source>a quoted cell is not closed</source>
        <translation>eine Zelle in Anführungszeichen wird nicht geschlossen</translation>
    </message>
    <message>
        <source>text after a quoted cell</source>
        <translation>Text nach einer Zelle in Anführungszeichen</translation>
    </message>
    <message>
        <source>CSV, line %1: %2</source>
        <translation>CSV, Zeile %1: %2</translation>
    </message>
    <message>
        <source>the edits have %1 rows; the grid has %2 rows of %3 cells</source>
        <translation>die Änderungen haben %1 Zeilen; die Tabelle hat %2 Zeilen zu je %3 Zellen</translation>
    </message>
    <message>
        <source>row %1 of the edits has %2 cells; the grid has %3 rows of %4 cells</source>
        <translation>Zeile %1 der Änderungen hat %2 Zellen; die Tabelle hat %3 Zeilen zu je %4 Zellen</translation>
    </message>
    <message>
        <source>cannot read the edits file</source>
        <translation>die Datei mit den Änderungen kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>JSON, %1</source>
        <translation>JSON, %1</translation>
    </message>
    <message>
        <source>JSON: row %1 is not an array of strings</source>
        <translation>JSON: Zeile %1 ist kein Array von Strings</translation>
    </message>
    <message>
        <source>JSON: the grid is not an array of rows</source>
        <translation>JSON: die Tabelle ist kein Array von Zeilen</translation>
    </message>
    <message>
        <source>a number beyond the range of a double</source>
        <translation>eine Zahl außerhalb des Bereichs eines double</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>Error, wrong data, need to be fixed</source>
        <translation>Fehler, falsche Daten, müssen korrigiert werden</translation>
    </message>
</context>
<context>
    <name>textures</name>
    <message>
        <source>libpng could not write the picture: %1</source>
        <translation>libpng konnte das Bild nicht schreiben: %1</translation>
    </message>
    <message>
        <source>X: %1  Y: %2  Index: %3  %4  Alpha: %5</source>
        <translation>X: %1  Y: %2  Index: %3  %4  Alpha: %5</translation>
    </message>
    <message>
        <source>Line %1 of the palette file holds %2; a colour channel runs from 0 to 255.</source>
        <translation>Zeile %1 der Palettendatei enthält %2; ein Farbkanal reicht von 0 bis 255.</translation>
    </message>
    <message>
        <source>The palette has %1 entries; the texture&apos;s has %2.</source>
        <translation>Die Palette hat %1 Einträge; die der Textur hat %2.</translation>
    </message>
    <message>
        <source>The file is not a GIMP palette: it does not begin with &quot;GIMP Palette&quot;.</source>
        <translation>Die Datei ist keine GIMP-Palette: sie beginnt nicht mit &quot;GIMP Palette&quot;.</translation>
    </message>
    <message>
        <source>Line %1 of the palette file is not a colour: &quot;%2&quot;.</source>
        <translation>Zeile %1 der Palettendatei ist keine Farbe: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The palette picture is %1 x %2; a palette strip is 16 x 16 (256 entries) or 4 x 4 (16 entries).</source>
        <translation>Das Palettenbild ist %1 x %2; ein Farbstreifen ist 16 x 16 (256 Einträge) oder 4 x 4 (16 Einträge).</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels; pictures of 1 to %3 pixels a side are read.</source>
        <translation>Das Bild ist %1 x %2 Pixel groß; gelesen werden Bilder mit 1 bis %3 Pixeln Seitenlänge.</translation>
    </message>
    <message>
        <source>The PNG file cannot be read: %1.</source>
        <translation>Die PNG-Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>RLE8-compressed</source>
        <translation>RLE8-komprimiert</translation>
    </message>
    <message>
        <source>RLE4-compressed</source>
        <translation>RLE4-komprimiert</translation>
    </message>
    <message>
        <source>stored with bit fields</source>
        <translation>mit Bitfeldern gespeichert</translation>
    </message>
    <message>
        <source>JPEG-compressed</source>
        <translation>JPEG-komprimiert</translation>
    </message>
    <message>
        <source>PNG-compressed</source>
        <translation>PNG-komprimiert</translation>
    </message>
    <message>
        <source>stored with alpha bit fields</source>
        <translation>mit Alpha-Bitfeldern gespeichert</translation>
    </message>
    <message>
        <source>compressed (method %1)</source>
        <translation>komprimiert (Methode %1)</translation>
    </message>
    <message>
        <source>The BMP file cannot be read: %1.</source>
        <translation>Die BMP-Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>it holds only %1 bytes</source>
        <translation>sie enthält nur %1 Bytes</translation>
    </message>
    <message>
        <source>its OS/2 header is not supported</source>
        <translation>ihr OS/2-Header wird nicht unterstützt</translation>
    </message>
    <message>
        <source>its header of %1 bytes is damaged</source>
        <translation>ihr Header von %1 Bytes ist beschädigt</translation>
    </message>
    <message>
        <source>%1-bit pixels are not supported (1, 4, 8, 24 and 32 are)</source>
        <translation>%1-Bit-Pixel werden nicht unterstützt (1, 4, 8, 24 und 32 schon)</translation>
    </message>
    <message>
        <source>it is %1; only uncompressed BMP files are read</source>
        <translation>sie ist %1; gelesen werden nur unkomprimierte BMP-Dateien</translation>
    </message>
    <message>
        <source>its colour masks are cut short</source>
        <translation>ihre Farbmasken sind abgeschnitten</translation>
    </message>
    <message>
        <source>a colour mask is empty</source>
        <translation>eine Farbmaske ist leer</translation>
    </message>
    <message>
        <source>its palette announces %1 colours for %2-bit pixels</source>
        <translation>ihre Palette kündigt %1 Farben für %2-Bit-Pixel an</translation>
    </message>
    <message>
        <source>its palette is cut short</source>
        <translation>ihre Palette ist abgeschnitten</translation>
    </message>
    <message>
        <source>a pixel uses colour %1 of a palette of %2</source>
        <translation>ein Pixel nutzt Farbe %1 einer Palette mit %2</translation>
    </message>
    <message>
        <source>it does not start with &quot;BM&quot;</source>
        <translation>sie beginnt nicht mit &quot;BM&quot;</translation>
    </message>
    <message>
        <source>its pixels are cut short</source>
        <translation>ihre Pixel sind abgeschnitten</translation>
    </message>
    <message>
        <source>The file is neither a PNG nor a BMP picture.</source>
        <translation>Die Datei ist weder ein PNG- noch ein BMP-Bild.</translation>
    </message>
    <message>
        <source>The picture is %1 x %2; the texture level is %3 x %4 (its PNG shows the left %5 x %6).</source>
        <translation>Das Bild ist %1 x %2; das Textur-Level ist %3 x %4 (sein PNG zeigt die linken %5 x %6).</translation>
    </message>
    <message>
        <source>The picture is %1 x %2; the texture level is %3 x %4.</source>
        <translation>Das Bild ist %1 x %2; das Textur-Level ist %3 x %4.</translation>
    </message>
    <message>
        <source>The picture could not be scaled to %1 x %2.</source>
        <translation>Das Bild konnte nicht auf %1 x %2 skaliert werden.</translation>
    </message>
    <message>
        <source>The picture could not be reduced to %1 colours (libimagequant error %2).</source>
        <translation>Das Bild konnte nicht auf %1 Farben reduziert werden (libimagequant-Fehler %2).</translation>
    </message>
    <message>
        <source>protected, prohibited to open</source>
        <translation>geschützt, Öffnen nicht erlaubt</translation>
    </message>
    <message>
        <source>The %1 dictionary cannot be unpacked: %2.</source>
        <translation>Das Dictionary %1 kann nicht entpackt werden: %2.</translation>
    </message>
    <message>
        <source>Compressed size is large then possible, impossible to save: %1&gt;%2</source>
        <translation>Gepackte Größe ist größer als möglich, Speichern unmöglich: %1&gt;%2</translation>
    </message>
    <message>
        <source>TM2 file, palette unchanged</source>
        <translation>TM2-Datei, Palette unverändert</translation>
    </message>
    <message>
        <source>TM2 file with its own palette</source>
        <translation>TM2-Datei mit eigener Palette</translation>
    </message>
    <message>
        <source>mapped to the texture&apos;s palette</source>
        <translation>auf die Palette der Textur abgebildet</translation>
    </message>
    <message>
        <source>palette kept</source>
        <translation>Palette behalten</translation>
    </message>
    <message>
        <source>quantised to %1 colours</source>
        <translation>auf %1 Farben quantisiert</translation>
    </message>
    <message>
        <source>%1, scaled</source>
        <translation>%1, skaliert</translation>
    </message>
    <message>
        <source>%1, %2 smaller level(s) rebuilt</source>
        <translation>%1, %2 kleinere(s) Level neu erstellt</translation>
    </message>
    <message>
        <source>The texture &quot;%1&quot; cannot be decoded: %2.</source>
        <translation>Die Textur &quot;%1&quot; kann nicht dekodiert werden: %2.</translation>
    </message>
    <message>
        <source>its raster record lies outside the stream</source>
        <translation>ihr Raster-Eintrag liegt außerhalb des Datenstroms</translation>
    </message>
    <message>
        <source>it has %1 bits per pixel; only 4 and 8 are supported</source>
        <translation>sie hat %1 Bits pro Pixel; nur 4 und 8 werden unterstützt</translation>
    </message>
    <message>
        <source>its size, %1 x %2 pixels, is outside 1 to 4096 pixels a side</source>
        <translation>ihre Größe, %1 x %2 Pixel, liegt außerhalb von 1 bis 4096 Pixeln Seitenlänge</translation>
    </message>
    <message>
        <source>The texture &quot;%1&quot; has %2 page(s), 0 to %3: page %4 does not exist.</source>
        <translation>Die Textur &quot;%1&quot; hat %2 Level, 0 bis %3: Level %4 gibt es nicht.</translation>
    </message>
    <message>
        <source>Page %1 of the texture &quot;%2&quot; is %3 x %4 pixels: it holds no pixels.</source>
        <translation>Level %1 der Textur &quot;%2&quot; ist %3 x %4 Pixel groß: es enthält keine Pixel.</translation>
    </message>
    <message>
        <source>page %1 (%2 x %3) or its palette lies outside the stream of %4 bytes</source>
        <translation>Level %1 (%2 x %3) oder seine Palette liegt außerhalb des Datenstroms von %4 Bytes</translation>
    </message>
    <message>
        <source>%1 x %2 at 4 bits per pixel</source>
        <translation>%1 x %2 mit 4 Bits pro Pixel</translation>
    </message>
    <message>
        <source>%1 x %2 at 8 bits per pixel</source>
        <translation>%1 x %2 mit 8 Bits pro Pixel</translation>
    </message>
    <message>
        <source>%1 x %2 of image type %3 (not 4- or 8-bit indexed)</source>
        <translation>%1 x %2 vom Bildtyp %3 (nicht 4- oder 8-Bit-indiziert)</translation>
    </message>
    <message>
        <source>16-bit</source>
        <translation>16-Bit-</translation>
    </message>
    <message>
        <source>24-bit</source>
        <translation>24-Bit-</translation>
    </message>
    <message>
        <source>32-bit</source>
        <translation>32-Bit-</translation>
    </message>
    <message>
        <source>type %1</source>
        <translation>Typ-%1-</translation>
    </message>
    <message>
        <source>The file is not a TM2 file: it does not start with &quot;TIM2&quot;.</source>
        <translation>Die Datei ist keine TM2-Datei: sie beginnt nicht mit &quot;TIM2&quot;.</translation>
    </message>
    <message>
        <source>The TM2 file holds %1 bytes, less than its 64-byte header.</source>
        <translation>Die TM2-Datei enthält %1 Bytes, weniger als ihr 64-Byte-Header.</translation>
    </message>
    <message>
        <source>The TM2 file is %1; the texture level is %2.</source>
        <translation>Die TM2-Datei ist %1; das Textur-Level ist %2.</translation>
    </message>
    <message>
        <source>The TM2 file&apos;s picture header is %1 bytes long; the pixels are read from byte 64, after a 48-byte one.</source>
        <translation>Der Bild-Header der TM2-Datei ist %1 Bytes lang; die Pixel werden ab Byte 64 gelesen, nach einem von 48 Bytes.</translation>
    </message>
    <message>
        <source>The TM2 file&apos;s palette holds %1 %2 colours; the texture level needs %3 32-bit colours.</source>
        <translation>Die Palette der TM2-Datei enthält %1 %2Farben; das Textur-Level braucht %3 32-Bit-Farben.</translation>
    </message>
    <message>
        <source>The TM2 file holds %1 bytes; the texture level is %2 and needs %3 with the header and palette.</source>
        <translation>Die TM2-Datei enthält %1 Bytes; das Textur-Level ist %2 und braucht %3 mit Header und Palette.</translation>
    </message>
</context>
</TS>
