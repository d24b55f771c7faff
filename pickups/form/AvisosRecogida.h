#pragma once

#include "framework/forms/AvisosRegistro.h"

#include <QtCore/QPointer>

#include <functional>

class ComandosFormulario;
class QAbstractButton;
class QAction;
class QWidget;
class RecogidaMostrada;
class TfFormBase;
struct TStructCliDirHab;

namespace dataset {
class MemTable;
}

namespace recogidas {

// The pickup's notices (FilasAvisosRecogida): REC_AVISOS of the opening mode and, in the
// several-destinations layout, the recipient's part on the current destinations row; their
// defaults from a customer, a department or a usual address, the two windows TfRecogidasAvisosRem
// and TfRecogidasAvisosDes, and the pictures of the notice buttons (imlstBars 32 to 35). The shared
// notices of AvisosRegistro over the pickup's tables, taken anew at each call since the opening
// mode picks them.
class AvisosRecogida {
public:
    static constexpr auto BarraRemitente = u"tbtnAvisosRem";
    static constexpr auto BarraDestinatario = u"tbtnAvisosDes";
    static constexpr auto PanelRemitente = u"bAvisosRem";
    static constexpr auto PanelDestinatario = u"bAvisosDes";
    // The pictures of the buttons.
    enum Imagen { DestinatarioSin = 32, RemitenteSin = 33, DestinatarioCon = 34, RemitenteCon = 35 };

    struct Contexto {
        TfFormBase& formulario;
        RecogidaMostrada& recogida;
        // pnRecogidaFecha: the windows can change the notices while it is enabled.
        QPointer<QWidget> panelFecha;
        // Where a toolbar command takes the focus first, so that the edit being typed in is left.
        QPointer<QWidget> focoComandos;
        // The several-destinations layout (unset: off).
        std::function<bool()> destinosMultiples;
        // The name edit a panel button gives the focus to after its window: the sender's, else the
        // recipient's of the layout shown.
        std::function<QWidget*(bool remitente)> nombre;
    };
    using Botones = BotonesAvisos;

    AvisosRecogida(Contexto contexto, Botones botones);

    // The commands of the four buttons and their hints.
    void Registra(ComandosFormulario& comandos);

    // The buttons' pictures: a notice set on the shown pickup's row (B_REM_FIN_EMAIL aside), or on
    // the current destinations row for the recipient in the several-destinations layout.
    void ActualizaIconosAvisos();
    // A customer's or department's defaults (the current row of origen), or their clearing, while
    // the pickup is entered or edited.
    void CargaAvisosCliente(const dataset::MemTable* origen, bool limpiar);
    // The current usual address's lists and flags into the sender's or the recipient's part.
    void CargaAvisosDireccion(bool remitente);
    // No notice list and no notice flag set (B_REM_FIN_EMAIL aside).
    bool CompruebaAvisosVacios() const;
    // The chosen side's lists and flags into a usual address proposed for saving (destinoExtra:
    // the recipient of the destinations row).
    void PropuestaDirHab(bool remitente, bool destinoExtra, TStructCliDirHab& direccion) const;
    void AbreAvisosRemitente();
    void AbreAvisosDestinatario();
    // The notices row leaves the table unlogged (VaciaAvisos).
    void VaciaAvisos();

    int ImagenRemitente() const { return m_imagenRemitente; }
    int ImagenDestinatario() const { return m_imagenDestinatario; }

private:
    AvisosRegistro avisos() const;
    bool destinosMultiples() const;
    void abre(bool remitente, bool barra);

    Contexto m_contexto;
    Botones m_botones;
    std::function<void()> m_iconos;
    int m_imagenRemitente = RemitenteSin;
    int m_imagenDestinatario = DestinatarioSin;
};

// The pickup's kind of notices: FilasAvisosRecogida, the customer's lists to the recipient, the
// windows TfRecogidasAvisosRem and TfRecogidasAvisosDes.
const EntidadAvisos& AvisosDeRecogida();

} // namespace recogidas
