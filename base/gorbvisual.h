#pragma once

#include "platform/widgets/GridColumn.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

class QComboBox;
class QWidget;

namespace widgets {
class CardView;
class GridTableView;
}

// The routines that give every window the same look: grid set-up, colours of forms and focused
// editors, title bars, the marking of a searched text, cascading and re-translation of windows,
// the save dialog. UI thread only.

// Windows colour values ($00BBGGRR).
inline constexpr int OddRowColor = 0x00FDE5CD;    // every second row of the grids
inline int ColorFocoEdicion = 0x00BCEAFF;         // the focused editor; the user's "ColorCampoFoco" replaces it

// True while windows are translated or re-translated; changes of style and language selectors
// are ignored meanwhile.
inline bool Retraduciendo = false;

// The look and feel of the whole application (the grids and forms colour themselves by it).
enum class LookAndFeelKind { Office11, Standard, Flat, UltraFlat };
struct LookAndFeel {
    bool native = false;
    LookAndFeelKind kind = LookAndFeelKind::Office11;
};
const LookAndFeel& lookAndFeel();
void setLookAndFeel(const LookAndFeel& value);

// The colour scheme the Office 11 palette follows. Linux has no desktop scheme to follow: the blue
// one is the default; Classic derives the colours from the system's.
enum class Office11Scheme { Blue, Olive, Silver, Classic };
struct Office11Palette {
    QColor formBackground;
    QColor titleFrame; // also where the title gradient ends
    QColor gradientStart;
    QColor titleText;
};
Office11Scheme office11Scheme();
void setOffice11Scheme(Office11Scheme scheme);
Office11Palette office11Palette();

// Whether the control can take the focus now: visible and enabled.
bool PuedeEnfocarse(const QWidget& control);

// The application's main window, which cascading and closing leave alone; set by the start-up.
QWidget* mainForm();
void setMainForm(QWidget* form);

// Lines, odd-row colour, editing switches, auto width, indicator, filter row, navigator buttons and
// the locale's collation for texts.
void ConfiguraRejilla(widgets::GridTableView& vista, bool soloLectura, bool autoAnchoColumnas, bool filaFiltro, bool navegador);
// Odd cards in the odd-row colour; cards as wide as the screen.
void ConfiguraVistaTarjetas(widgets::CardView& vista);
// The chosen path, or empty when cancelled. With an extension its only filter is "*.<extension>";
// the extension is not added to the name.
QString EligeFicheroGuardar(const QString& extension);
// Hiding the box shows every column again and clears the grouping.
void MuestraAgrupacion(widgets::GridTableView& vista, bool mostrar);
// Every form and its panels whose colour is button face, the Office 11 colour, $00EBC3A4,
// $00696969 or $00B5AEAA take the colour.
void ColoreaFormularios(const QColor& color);
void CascadaVentanas();
// Re-translates every open window and its bars; Retraduciendo is set meanwhile.
void RetraduceFormularios();
// Translates (or re-translates) every bar manager of the form.
void TraduceBarrasFormulario(QWidget* formulario, bool retraducir);
// The visible windows, the main one included.
int CuentaFormulariosVisibles();
// By the selector's index: 0 native, 1 Office 11, 2 standard, 3 flat, 4 ultra-flat; then every
// form takes ColorFondoFormulario. Nothing while Retraduciendo.
void AplicaEstiloVisual(QComboBox* selector);
// Every editor of the form gets ColorFocoEdicion as its focused background.
void ColoreaFocoEditores(QWidget* formulario);
// Paints a 25-pixel title bar on the paint box; to be called from its paint event. With images,
// image `indice` is drawn at the left.
void PintaTitulo(QWidget* cajaPintura, const QString& titulo, const QList<QPixmap>* imagenes, int indice);
// The text PintaTitulo draws: the caption after as many blanks as the image height divided by 3,
// rounded up (one blank without images).
QString titleText(const QString& titulo, int altoImagen);
void RestauraVentana(QWidget* formulario);
// The width a window needs for its whole title in a window manager's title bar: the title in a
// bold title font, centred between the icon and three buttons on either side.
int AnchoTituloVentana(const QWidget& ventana);
// For a grid's custom-draw handler: draws a text cell with every occurrence of the text (without
// letter case and accents) marked in yellow; false (the grid draws it) for other cells.
bool ResaltaTextoBuscado(const widgets::GridColumn::CellPaint& celda, const QString& buscado);
// The panel's width becomes the base plus each text's width in the panel's font.
void AjustaAnchoPanelEstado(const QStringList& textos, int anchoBase, QWidget* panel);
// The Office 11 colour under that look and feel (not native), else button face.
QColor ColorFondoFormulario();
