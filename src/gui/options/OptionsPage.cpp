#include "gui/options/OptionsPage.h"

TOptionsPage::TOptionsPage(OptionsContext &context, QWidget *parent) : QWidget(parent), m_context(context) {}
