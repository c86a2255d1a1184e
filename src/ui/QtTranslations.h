#pragma once

// Loads Qt's own Brazilian Portuguese texts (file, print and font dialogs, standard
// buttons, context menus) into the running application, once, and makes Brazil the default
// locale (month and day names). False when the translation files are not installed; Qt's
// dialogs then keep their English texts.
bool installQtTranslations();
