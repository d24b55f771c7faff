#pragma once

#include <QtCore/QList>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

// The pictures of the base form, by their numbers. UI thread only.

// 0 settings menu, 1 key help, 2 and 3 save and load preferences, 4 permissions, 6 current
// database, 7 historical database.
const QList<QIcon>& imlstBase();
// The 25 glyphs chosen by Tag; 4 is the date button, 13 the information icon.
const QList<QIcon>& imlstComponentes();
// The grid and pivot pop-up menus: 0 Excel, 1 HTML, 2 text, 3 XML, 7 multiple selection, 8
// automatic width, 9 best width, 10 CSV.
const QList<QIcon>& imlstMenuPopup();
// The pictures descendants draw in their own grid cells: 0 new, 1 changed, 2 deleted, 3 done.
const QList<QIcon>& imlstAlta();
// The section titles' pictures by their numbers (48): 6 proof, 16 assignment, 18 document, 19
// states, 20 incidents, 21 origin, 22 destination, 23 charges, 32 to 35 the notice buttons (32
// recipient and 33 sender without notices, 34 and 35 with some), 36 messages, 47 tracking.
const QList<QPixmap>& imlstBars();
// The notice buttons' bell: filled while a notice is set.
QPixmap ImagenAvisos(bool marcado);
