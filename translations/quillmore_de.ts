<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>quill::app::AboutWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About - Quillmore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1 development</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmore is made by Ravelin, 2010-2013.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAUTION! ABOUT TEXTURE EDITOR MODULE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program contains texture editor module which makes it possible to change in-game textures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please note several fundamentally important  issues  related  to  its  acceptable  usage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer   does not  endorse  or  encourage any usage of this program, which is not consistent  with  human  moral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>principles  or  which  can  insult  someone&apos;s  moral  dignity,  national  or  religious  personality.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This  primarily  applies  to  all  modified  in-game  textures.  This textures must not  contain any  kinds of  obscenities, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abusive inscriptions or any other insulting materials. In any form, direct or indirectly hidden (&apos;pseudo-humorous&apos;, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::ChangeCellsDialog</name>
    <message>
        <source>Set to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiply by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change by %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change selected cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number, as 10 or -0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::CommandLine</name>
    <message>
        <source>Quillmore opens, shows and edits game.dtz, the zlib-packed data container of the
PlayStation games LCS and VCS (PS2 and PSP builds): the textures of its texture
dictionaries and its handling, weapon, particle and pedestrian tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game.dtz to open at start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::ComparisonState</name>
    <message>
        <source>Cannot compare with %1:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The comparison with %1 has ended:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take from other file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::DescriptionWindow</name>
    <message>
        <source>Description - Quillmore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmore is an advanced resource editor for GTA:LCS and GTA:VCS, which are contained in game.dtz (on both platforms - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSP and PS2). Textures </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and configuration data settings (vehicle, weapon parameters, etc).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1 public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Designer: Ravelin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Years: 2010-2013</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported platforms: PSP and PS2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported formats: *.dtz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Support for texture resources in game.dtz (hud, particle, generic, fonts, menu): preview, import and export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Support for configuration data resources in game.dtz (weapons, handling, particle, pedstats): preview and edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Replaced textures should have the same parameters as the original ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Application is still on testing development stage. Possible buggs will be corrected in future versions. In particular, it will support larger </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>amount of resources in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>game.dtz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Many fields of configuration data are not described. For clarification edit settings.ini. Also it is better to publish descriptions in forum </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>thread (link below).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* If for some reason program run occurs errors, remove the registry key &quot;Run Mode&quot; at &quot;HKEY_CURRENT_USER/Software/Ravelin </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmore&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+A - switching alpha modes in the texture editor module.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web site: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forum thread: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please spread a link to the site instead of the program itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application will be updated periodically.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::DialogChannel</name>
    <message>
        <source>Patches (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LCS and VCS game data (*.dtz);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV for spreadsheets (*.csv);;JSON (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables (*.csv *.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game data and disc images (*.dtz *.DTZ *.iso *.ISO *.cso *.CSO *.zso *.ZSO);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc images (*.iso *.ISO *.cso *.CSO *.zso *.ZSO);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xdelta patches (*.xdelta);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMP palette (*.gpl);;PNG swatch strip (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palettes (*.gpl *.png);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::EditorSession</name>
    <message>
        <source>%1 has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Which one shall open?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the original back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Save it anew as %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Save it in place?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save in place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Move it to the end of the image? A loader that reads the file by its sector address may then fail to find it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and run needs a disc image: open the game.dtz inside the game&apos;s disc image (ISO, CSO or ZSO), and the emulator runs that image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running %1 with %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be started: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No emulator is set in Edit &gt; Preferences…, and none was found: %1. Set the command line that runs yours there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pcsx2-qt or pcsx2 run PS2 images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PPSSPPSDL, PPSSPPQt or ppsspp run PSP images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No emulator is set in Edit &gt; Preferences…. Run the image with this command line, and keep it there?

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A player patch is made from disc images: open the game.dtz inside the game&apos;s disc image, save the changes there, then export the patch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The player patch is made from %1 as it is on disk. Save the changes first?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making the player patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The player patch was not made: it was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player patch written to %1 (%2 bytes).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1 cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1 cell %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import texture %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy was saved as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such texture.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::EmulatorRun</name>
    <message>
        <source>the command line is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::ExternalEdits</name>
    <message>
        <source>No work folder can be made in %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::FileBar</name>
    <message>
        <source>%1 was deleted or moved away by another program. Your changes here are not saved, nor kept for recovery after a crash; Save will ask, then write the file anew where it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was deleted or moved away by another program. Save will ask, then write it anew where it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program. Your changes here are not saved, nor kept for recovery after a crash; Save will ask before overwriting the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the file again as it is on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::FindInTablesDialog</name>
    <message>
        <source>%1 (row %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find in tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text or number to find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cell&apos;s whole text, not a part of it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number by value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number whatever its text: 30 finds 30, 30.0 and $1E where the column stores that value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cell holds &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cell(s) found; Enter or a double-click shows one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::GreetingWindow</name>
    <message>
        <source>  Quillmore  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Version: %1  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made by Ravelin, 2010-2013</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   For news, updates and other useful info, please visit official site:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   This message is only displayed on the first time you load the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the file %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::MainWindow</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save copy as…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply patch…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export player patch…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Textures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swizzled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dont save handling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dont save weapons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dont save pedstats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dont save particle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change selected cells…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cell of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cells of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>textures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preferences could not be stored in %1; they hold until Quillmore is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The file was not saved; nothing on disk was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::PreferencesDialog</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep a backup of the original file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences - Quillmore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before the first save over a file, the file as it was is kept beside it (game.dtz as game.dtz.bak). An existing backup is never overwritten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System follows the desktop&apos;s colours; Light and Dark look alike on every desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emulator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command line File &gt; &quot;Save and run&quot; starts on the saved disc image, %f standing for the image (at the end when left out). Left empty, an emulator found on the system is offered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint program:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program &quot;Edit in external program&quot; opens a texture&apos;s PNG with, the file given as its one argument. Left empty, the desktop&apos;s program for PNG files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applies at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::PreviewFiles</name>
    <message>
        <source>Cannot write the preview file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::RecoveryKeeper</name>
    <message>
        <source>The unsaved changes could not be kept for recovery after a crash. %1

They are still here in the editor; saving keeps them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover the unsaved changes to %1 from %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved changes kept in %1 cannot be recovered. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::TableFiles</name>
    <message>
        <source>%1

%2, row %3 (%4), column %5 (%6): &quot;%7&quot;

The table was not imported; nothing changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A table is written as a .csv or a .json file; %1 is neither. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2

The table was not imported; nothing changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds the %2 table as it is; no cell changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import table %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::TableMenu</name>
    <message>
        <source>Find in tables…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop comparing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export table…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import table…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds the same tables and textures as the open file. Changes made now are marked as they differ from it; File &gt; &quot;Stop comparing&quot; ends the comparison.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparing with %1:

%2 cell(s) differ%3, %4 texture level(s)%5.

They are drawn in blue. A cell&apos;s tooltip shows the other file&apos;s text, and &quot;Take from other file&quot; in a grid&apos;s context menu copies it into the selected cells. File &gt; &quot;Stop comparing&quot; ends the comparison.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::TextureController</name>
    <message>
        <source>This texture cannot be shown:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is %1 x %2; the texture level is %3 x %4. Scale it to the texture&apos;s size?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change palette of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import palette %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild the smaller levels of %1 from each picture saved in the outside program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program opens PNG files on this desktop. Set one in Edit &gt; Preferences…; the picture is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be started. The picture is %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A palette file ends in .gpl or .png.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quill::app::UserChannel</name>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
