#pragma once

#include "framework/forms/AbridorRecogidas.h"

#include <QtGui/QPixmap>

class TfFormBase;

namespace dataset {
class MemTable;
}

namespace recfijas {

// The notices of a standing pickup: the four flags AvisoRemSMS, AvisoRemEmail, AvisoDesSMS and
// AvisoDesEmail taken from a customer, a department or a usual address, the images of the notice
// buttons they choose, the fills of the row's four notice columns and the two notice windows. The
// Tralvo mode has no notices: its buttons are hidden and nothing is filled.
class AvisosRecFija {
public:
    // The images of the form's bar: sender 8 without notices, 9 with; recipient 10 and 11.
    enum Imagen { RemitenteSin = 8, RemitenteCon = 9, DestinatarioSin = 10, DestinatarioCon = 11 };
    // What the buttons show: the sender's image on tbtnAvisosRem and its small button, the
    // recipient's on tbtnAvisosDes and its small button; none of them visible when not visibles.
    struct Iconos {
        bool visibles = true;
        int remitente = RemitenteSin;
        int destinatario = DestinatarioSin;
        bool operator==(const Iconos&) const = default;
    };

    explicit AvisosRecFija(TModoAperturaRecFijas modo);

    TModoAperturaRecFijas Modo() const { return m_modo; }
    bool AvisoRemSMS() const { return m_remSms; }
    bool AvisoRemEmail() const { return m_remEmail; }
    bool AvisoDesSMS() const { return m_desSms; }
    bool AvisoDesEmail() const { return m_desEmail; }

    // Showing the form clears the four flags.
    void Limpia();
    // ActualizaIconosAvisos: with leer and a row of recFija, the flags of its department (found
    // in departamentos by V_COD;V_COD_CLI;V_COD_AGE) or, without one, of its customer (in clientes
    // by V_COD;V_COD_AGE, the charge agency's), left as they were when not found; the images from
    // the flags while a row is loaded.
    Iconos ActualizaIconosAvisos(bool leer, const dataset::MemTable& recFija, const dataset::MemTable& clientes,
                                 const dataset::MemTable& departamentos);
    // CargaAvisosCliente, from the current row of a customer or department table: the sender's
    // lists emptied, the customer's mobiles and e-mails into the recipient's, the four flags from
    // the row; with limpiar only the flags, unset. The lists are written while recFija is edited.
    Iconos CargaAvisosCliente(const dataset::MemTable* origen, bool limpiar, dataset::MemTable& recFija);
    // CargaAvisosDireccionHabitual: the current usual address's mobiles and e-mails into the
    // origin's (sender's) or the destination's (recipient's) lists, and that side's two flags.
    Iconos CargaAvisosDireccionHabitual(bool origen, const dataset::MemTable& dirHab, dataset::MemTable& recFija);
    // The images from the flags as they are.
    Iconos IconosDeAvisos(const dataset::MemTable& recFija) const;

    // AbreAvisosRemitente, AbreAvisosDestinatario: only on a row of recFija, the side's window over
    // it, given the owner's NomMenu and CaptionMenu, its data panel enabled while editando, shown
    // modally and freed; the images from the flags.
    Iconos AbreAvisos(bool remitente, TfFormBase& owner, dataset::MemTable& recFija, bool editando);

private:
    Iconos iconos(const dataset::MemTable& recFija) const;

    TModoAperturaRecFijas m_modo;
    bool m_remSms = false;
    bool m_remEmail = false;
    bool m_desSms = false;
    bool m_desEmail = false;
};

// The picture of a notice image (8 to 11): the bell, filled for 9 and 11.
QPixmap ImagenAvisoRecFija(int imagen);

} // namespace recfijas
