/*
 * Stores the context by reference, so it must outlive the page.
 */
#include "gui/options/OptionsPage.h"

TOptionsPage::TOptionsPage(TOptionsContext &context, QWidget *parent) : QWidget(parent), m_context(context) {}
