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
</TS>
