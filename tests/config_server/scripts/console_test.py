"""Drives the web console in headless Chromium: refused without a token, loads an app, publishes a
document to 10 % of installs, sees it in the history and the diff, sees a refusal at its path,
rolls back, and saves a screenshot.
    console_test.py BASE_URL TOKEN SCREENSHOT_PATH
Exits 3 (with the reason) when Chromium, its driver or Selenium is missing, 1 on a failed check."""
import os
import shutil
import sys

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support import expected_conditions as when
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("skipped: python3-selenium is not installed")
    sys.exit(3)

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
if not CHROMIUM or not DRIVER:
    print("skipped: chromium or chromium-driver is not installed")
    sys.exit(3)

base, token, screenshot = sys.argv[1], sys.argv[2], sys.argv[3]
options = webdriver.ChromeOptions()
options.binary_location = CHROMIUM
for flag in ("--headless=new", "--disable-gpu", "--window-size=1280,1500", "--disable-dev-shm-usage"):
    options.add_argument(flag)
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
driver = webdriver.Chrome(service=Service(DRIVER), options=options)
wait = WebDriverWait(driver, 15)


def text_in(element_id, text):
    wait.until(when.text_to_be_present_in_element((By.ID, element_id), text))


def click(element_id):
    driver.find_element(By.ID, element_id).click()


def fill(element_id, text):
    element = driver.find_element(By.ID, element_id)
    element.clear()
    element.send_keys(text)


def set_editor(text):
    # Typed text would be reindented by nothing, but is slow; set it as a user's paste would.
    driver.execute_script("document.getElementById('editor').value = arguments[0];", text)


try:
    driver.get(base + "console/")
    wait.until(when.title_contains("configuration console"))
    fill("app-bid", "com.app")
    click("load")
    text_in("message", "Refused")

    fill("token", "wrong-token")
    click("use-token")
    text_in("message", "Refused")
    fill("token", token)
    click("use-token")
    text_in("message", "Token accepted")
    click("load")
    text_in("message", "1 versions")
    text_in("live", '"ad_show_mechanism": "Priority"')

    set_editor('{"hide_ads": "yes", "serving_affected_version": "0"}')
    click("validate")
    text_in("validation", "At /hide_ads:")

    set_editor('{"ad_show_mechanism": "RoundRobin", "app_open_ad": "Admob"}')
    click("validate")
    text_in("validation", "The game reads this document.")
    fill("rollout", "10")
    click("publish")
    text_in("message", "Published version 2 to 10% of installs")
    text_in("history", "10%")
    text_in("live-version", "version 2 rolling out to 10%")

    click("compare")
    text_in("diff-changes", 'changed /ad_show_mechanism: "Priority" -> "RoundRobin"')
    text_in("diff-changes", 'added /app_open_ad: "Admob"')
    text_in("diff-right", '"app_open_ad": "Admob"')
    driver.save_screenshot(screenshot)

    click("rollback")
    text_in("message", "Rolled back: version 3")
    text_in("history", "rollback to 1")
    text_in("live-version", "version 3")

    # Script errors and policy violations; answers with an error status (401, 422) are expected.
    severe = [e for e in driver.get_log("browser") if e["level"] == "SEVERE" and e.get("source") != "network"]
    if severe:
        print("console errors:", severe)
        sys.exit(1)
except Exception as error:  # any failed wait: say where the page was
    print("failed:", type(error).__name__, error)
    print("message:", driver.find_element(By.ID, "message").text)
    print("validation:", driver.find_element(By.ID, "validation").text)
    sys.exit(1)
finally:
    driver.quit()
print("console checks passed")
