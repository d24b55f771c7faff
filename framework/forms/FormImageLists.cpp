#include "framework/forms/FormImageLists.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

QIcon standardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

// A calendar page, the glyph of date buttons.
QIcon calendarIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.fillRect(3 + c * 3, 7 + r * 2, 2, 1, QColor(60, 60, 60));
    return QIcon(pm);
}

// A key, the icon of the key-help panel.
QIcon keyIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QRectF(1.5, 4.5, 7, 7));
    p.drawLine(QPointF(8.5, 8), QPointF(15, 8));
    p.drawLine(QPointF(13, 8), QPointF(13, 11));
    p.drawLine(QPointF(11, 8), QPointF(11, 10));
    return QIcon(pm);
}

// Three bars, the icon of the settings menu.
QIcon menuIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int y : {3, 7, 11})
        p.fillRect(2, y, 12, 2, QColor(50, 70, 110));
    return QIcon(pm);
}

QList<QIcon> buildComponentes()
{
    using S = QStyle;
    const QList<S::StandardPixmap> glyphs{
        S::SP_FileIcon,          S::SP_DialogOkButton,     S::SP_DialogCancelButton, S::SP_FileDialogContentsView,
        S::SP_CustomBase,        S::SP_DialogSaveButton,   S::SP_DialogOpenButton,   S::SP_TrashIcon,
        S::SP_BrowserReload,     S::SP_FileDialogNewFolder, S::SP_ArrowRight,        S::SP_ArrowLeft,
        S::SP_DialogHelpButton,  S::SP_MessageBoxInformation, S::SP_MessageBoxWarning, S::SP_MessageBoxCritical,
        S::SP_DialogApplyButton, S::SP_DialogResetButton,  S::SP_MediaPlay,          S::SP_MediaStop,
        S::SP_ComputerIcon,      S::SP_DirIcon,            S::SP_FileLinkIcon,       S::SP_ArrowUp,
        S::SP_ArrowDown,
    };
    QList<QIcon> icons;
    for (int i = 0; i < glyphs.size(); ++i)
        icons.append(i == 4 ? calendarIcon() : standardIcon(glyphs[i]));
    return icons;
}

QList<QIcon> buildBase()
{
    using S = QStyle;
    return {menuIcon(),                              keyIcon(),
            standardIcon(S::SP_DialogSaveButton),   standardIcon(S::SP_DialogOpenButton),
            standardIcon(S::SP_VistaShield),         standardIcon(S::SP_FileIcon),
            standardIcon(S::SP_DriveHDIcon),         standardIcon(S::SP_DriveNetIcon)};
}

QList<QIcon> buildMenuPopup()
{
    using S = QStyle;
    return {standardIcon(S::SP_FileDialogDetailedView), standardIcon(S::SP_FileDialogInfoView),
            standardIcon(S::SP_FileIcon),                standardIcon(S::SP_FileDialogListView),
            QIcon(), QIcon(), QIcon(),
            standardIcon(S::SP_DialogYesButton),         standardIcon(S::SP_ToolBarHorizontalExtensionButton),
            standardIcon(S::SP_ArrowRight),              standardIcon(S::SP_FileDialogContentsView)};
}

QList<QIcon> buildAlta()
{
    using S = QStyle;
    return {standardIcon(S::SP_FileDialogNewFolder), standardIcon(S::SP_FileDialogDetailedView),
            standardIcon(S::SP_TrashIcon), standardIcon(S::SP_DialogApplyButton)};
}

} // namespace

QPixmap ImagenAvisos(bool marcado)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor color = marcado ? QColor(0xE0, 0x8A, 0x00) : QColor(0x9A, 0x9A, 0x9A);
    pintor.setPen(QPen(color.darker(130), 1));
    pintor.setBrush(marcado ? color : Qt::NoBrush);
    QPainterPath campana;
    campana.moveTo(3, 12);
    campana.cubicTo(4, 10, 4, 3, 8, 3);
    campana.cubicTo(12, 3, 12, 10, 13, 12);
    campana.closeSubpath();
    pintor.drawPath(campana);
    pintor.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    return p;
}

namespace {

QList<QPixmap> buildBars()
{
    using S = QStyle;
    const QHash<int, S::StandardPixmap> propias{{6, S::SP_DialogApplyButton},     {16, S::SP_ComputerIcon},
                                               {18, S::SP_FileIcon},              {19, S::SP_BrowserReload},
                                               {20, S::SP_MessageBoxWarning},     {21, S::SP_ArrowUp},
                                               {22, S::SP_ArrowDown},             {23, S::SP_DriveHDIcon},
                                               {36, S::SP_MessageBoxInformation}, {47, S::SP_FileDialogContentsView}};
    QList<QPixmap> imagenes;
    for (int i = 0; i < 48; ++i) {
        // The notice buttons: 32 and 33 no notice set (recipient, sender), 34 and 35 some.
        if (i >= 32 && i <= 35)
            imagenes.append(ImagenAvisos(i >= 34));
        else
            imagenes.append(standardIcon(propias.value(i, S::SP_FileIcon)).pixmap(16, 16));
    }
    return imagenes;
}

} // namespace

const QList<QPixmap>& imlstBars()
{
    static const QList<QPixmap> imagenes = buildBars();
    return imagenes;
}

const QList<QIcon>& imlstBase()
{
    static const QList<QIcon> icons = buildBase();
    return icons;
}

const QList<QIcon>& imlstComponentes()
{
    static const QList<QIcon> icons = buildComponentes();
    return icons;
}

const QList<QIcon>& imlstMenuPopup()
{
    static const QList<QIcon> icons = buildMenuPopup();
    return icons;
}

const QList<QIcon>& imlstAlta()
{
    static const QList<QIcon> icons = buildAlta();
    return icons;
}
