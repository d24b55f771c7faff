#pragma once

class TfFormBase;

// The charge window's key help, on its controls by their names.
void AplicaAyudasTecladoCargos(TfFormBase& form);
