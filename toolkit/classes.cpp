#include "toolkit/classes.h"

#include <algorithm>
#include <iostream>

std::function<void(const std::exception&)> ExceptionDisplay;

void RunProtected(const std::function<void()>& body) {
    auto report = [](const std::exception& e) {
        try {
            if (ExceptionDisplay)
                ExceptionDisplay(e);
            else
                std::cerr << e.what() << '\n';
        } catch (const std::exception& again) {
            std::cerr << again.what() << '\n';
        } catch (...) {
            std::cerr << "error while showing an error\n";
        }
    };
    try {
        body();
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(Exception("Unknown error"));
    }
}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->owned_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents() {
    // Each owned component takes itself off the list as it goes; one may take others with it.
    while (!owned_.empty()) delete owned_.back();
}
